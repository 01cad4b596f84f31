// The game's page in headless chromium: it loads, a first start reaches the menu with an account
// made on the server, stage 1 is played to its clear with touch swipes, the save survives a
// reload, the phone-sized page lays the game out as the desktop game does at that size, its
// windows open and close within 48 MB of heap, the
// editor takes pieces dragged by touch and test-plays the stage, the stage goes up with names
// typed on the browser's keyboard and is found, opened and played on the world page, a second
// tab waits for the first to close before it takes the save, the stage's link opens it in a
// fresh browser and its share there links back to it; from a plain static host a new
// player reaches the menu, the world page reports the error, and stage 1 plays; after one visit
// the page installs to a home screen and starts, plays and saves with no network; a new build on
// the host is offered on the page and taken with a tap.
// usage: node browser-test.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, ROOT, loadPage, startBrowser, startServer, startStaticHost, steady, swipe, tap, touchDrag, typeAsPhone, typeAtOnce, typeInField, waitFor } from './harness.mjs';

const site = process.argv[2];
const shots = process.argv[3] || '';
// Where the title takes its tap (game-area pixels at the phone's size: 1170 × 2080).
const menuTap = { x: 585, y: 1500 };
const STAGE1_BEST = 'MenuCanvas/Content/MainArea/BasePage/StageScroll/Content/Stage1/Best';
// A text of the dump with the text table's no-break spaces as plain ones.
const text = (state, path) => (state.texts[path] || '').replace(/\u00a0/g, ' ');

const results = [];
async function check(name, body) {
  const start = Date.now();
  try {
    await body();
    results.push([name, true]);
    console.log(`ok - ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`not ok - ${name}\n  ${String(e && e.stack || e).split('\n').join('\n  ')}`);
    throw e;
  }
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name), scale: 'css' });
}

// The desktop game's headless twin at the phone's drawing size, on the same path to the menu.
function desktopMenu() {
  const work = mkdtempSync(join(tmpdir(), 'vantile-desktop-'));
  try {
    const script = join(work, 'menu.scenario');
    writeFileSync(script, `wait 1\ntapxy ${menuTap.x} ${menuTap.y}\nwait 1.5\ndump\n`);
    const out = execFileSync(join(ROOT, 'build/src/app/vantile'),
      ['--headless', '--size', `${PHONE.width * PHONE.ratio}x${PHONE.height * PHONE.ratio}`, '--data-dir', join(work, 'data'),
        '--script', script], { encoding: 'utf8', env: { ...process.env, VANTILE_RESOURCES: join(ROOT, 'resources') } });
    return JSON.parse(out.slice(out.indexOf('{')));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// From the menu: stage 1 with its tutorial, cleared by three touch swipes.
async function playStage1(page, withShot = false) {
  await tap(page, await steady(page, 'Stage1'));
  await waitFor(page, 'stage 1 with its tutorial', (s) => s.phase === 'PLAY' && s.windows.includes('HELP'));
  await tap(page, await steady(page, 'HelpWindow/WindowArea/SingleMode/Ok'));
  await waitFor(page, 'the tutorial closed', (s) => s.windows.length === 0);
  if (withShot) await shot(page, 'web_play.png');
  // The 1 three tiles right of the 0: three swipes left, one tile each, then the merge clears it.
  for (let step = 1; step <= 3; ++step) {
    await swipe(page, 'left');
    await waitFor(page, `swipe ${step}`, (s) => s.stepScore === step);
  }
  const state = await waitFor(page, 'the clear', (s) => s.phase === 'RESULT');
  assert.deepEqual(state.pieces.map((p) => [p.x, p.y, p.number]), [[0, 0, 1]]);
}

// From the title (once it is there) to the menu by the tap that starts the game; `also` is
// what the menu must show besides.
async function enterMenu(page, also = () => true) {
  await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
  await tap(page, menuTap);
  return waitFor(page, 'the menu', (s) => s.phase === 'MENU' && s.canvases.join() === 'MENU' && also(s));
}

// A locked menu page opened through its confirmation window and the notice that follows.
async function unlockPage(page, button) {
  await tap(page, await steady(page, button));
  await tap(page, await steady(page, 'AdPlayWindow/WindowArea/Confirm'));
  await tap(page, await steady(page, 'MessageWindow/WindowArea/OneMode/Ok'));
  await waitFor(page, 'the notice closed', (s) => s.windows.length === 0);
  await tap(page, await steady(page, button));
}

// The page's service worker in control: active, so its build's files are in its cache.
async function offlineCopy(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 20000 });
}

const server = await startServer(site);
const browser = await startBrowser();
const { page } = browser;
let failed = false;
try {
  await check('the page loads and draws its first frame', async () => {
    await loadPage(page, server.origin);
    const state = await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
    assert.equal(text(state, 'TitleCanvas/Content/TapToStart'), 'TAP TO START');
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.ratio, PHONE.height * PHONE.ratio]);
    await shot(page, 'web_title.png');
  });

  let menu;
  await check('a first start reaches the menu with an account made on the server', async () => {
    assert.equal(await server.count('Account'), 0);
    menu = await enterMenu(page);
    assert.equal(await server.count('Account'), 1);
    assert.equal(menu.texts[STAGE1_BEST], '-');
    await shot(page, 'web_menu.png');
  });

  await check('the phone-sized page lays the menu out as the desktop game does', async () => {
    const desktop = desktopMenu();
    const place = (s) => Object.fromEntries(s.tappable.map((t) => [t.path, [t.x, t.y]]));
    const web = place(menu);
    const native = place(desktop);
    assert.deepEqual(Object.keys(web).sort(), Object.keys(native).sort());
    for (const [path, [x, y]] of Object.entries(native)) {
      // Whole drawing pixels may differ where text measures a pixel apart; nothing moves more.
      assert.ok(Math.abs(web[path][0] - x) <= 3 && Math.abs(web[path][1] - y) <= 3,
        `${path} at ${web[path]} in the page, ${[x, y]} on the desktop`);
    }
    assert.deepEqual(menu.texts, desktop.texts);
  });

  await check('stage 1 is played to its clear with touch swipes', async () => {
    const saves = await page.evaluate(() => Module._vt_persist_count());
    await playStage1(page, true);
    await waitFor(page, 'the result panel', (s) => s.texts['ScreenCanvas/ResultArea/Best/Label'] === 'BEST!');
    await shot(page, 'web_result.png');
    // The best score is committed and sent to IndexedDB before the page goes.
    await page.waitForFunction((n) => Module._vt_persist_count() > n, saves, { timeout: 10000 });
  });

  await check('the save survives a reload', async () => {
    await loadPage(page, server.origin);
    const state = await enterMenu(page);
    assert.equal(state.texts[STAGE1_BEST], '3');
    // The same player: no second account.
    assert.equal(await server.count('Account'), 1);
  });

  await check('the settings, ranking and help windows open and close within 48 MB of heap', async () => {
    for (const [button, window] of [['BasePage/Setting', 'SettingWindow'], ['BasePage/Ranking', 'RankingWindow'],
      ['BasePage/Help', 'HelpWindow']]) {
      await tap(page, await steady(page, button));
      await tap(page, await steady(page, `${window}/WindowArea/Close`));
      await waitFor(page, `the ${window} closed`, (s) => s.windows.length === 0);
    }
    const { heap } = await waitFor(page, 'the heap reading', (s) => s.heap);
    console.log(`  heap ${(heap.bytes / 2 ** 20).toFixed(1)} MB, ${(heap.inUse / 2 ** 20).toFixed(1)} MB in use`);
    assert.ok(heap.bytes <= 48 * 2 ** 20, `the page's heap is ${heap.bytes} bytes`);
  });

  await check('the editor takes pieces dragged by touch and test-plays the stage', async () => {
    await unlockPage(page, 'MainMenuEdit');
    await tap(page, await steady(page, 'Slot1'));
    await waitFor(page, 'the editor with its help', (s) => s.phase === 'EDIT' && s.windows.includes('HELP'));
    await tap(page, await steady(page, 'HelpWindow/WindowArea/Close'));
    let state = await waitFor(page, 'the help closed', (s) => s.windows.length === 0);
    assert.equal(state.editor.state, 'NG_NUMBER');
    // Belt chips: -1 first, then 0, then 1. The 1 onto tile (3, 3), the -1 onto (4, 3).
    const { belt, tiles } = state.editor;
    assert.deepEqual(belt.slice(0, 3).map((c) => [c.type, c.number]), [['NUMBER', -1], ['NUMBER', 0], ['NUMBER', 1]]);
    for (const [chip, cell, number] of [[2, 18, 1], [0, 19, -1]]) {
      await touchDrag(page, belt[chip], tiles[cell]);
      state = await waitFor(page, `the ${number} on cell ${cell}`, (s) => s.editor.cells[cell].type === 'NUMBER');
      assert.equal(state.editor.cells[cell].number, number);
    }
    assert.equal(state.editor.state, 'OK_PLAY');
    // A tap selects the 1; +1 in the detail window makes it 2 once the window closes.
    await tap(page, tiles[18]);
    await waitFor(page, 'the selection', (s) => s.editor.selected === 18);
    await tap(page, await steady(page, 'DetailWindow/WindowArea/NumberMode/ArrowR01'));
    await tap(page, await steady(page, 'DetailWindow/WindowArea/Close'));
    state = await waitFor(page, 'the 2 in the slot', (s) => s.editor.selected === -1 && s.editor.cells[18].number === 2);
    await shot(page, 'web_editor.png');
    // Test play: the -1 at the right edge stays, the 2 merges into it, 1 is left: a clear, back to the editor.
    await tap(page, await steady(page, 'PlayButton'));
    state = await waitFor(page, 'the test play', (s) => s.phase === 'PLAY' && s.level === -5);
    assert.deepEqual(state.pieces.map((p) => p.number).sort(), [-1, 2]);
    await swipe(page, 'right');
    state = await waitFor(page, 'the editor again', (s) => s.phase === 'EDIT' && s.windows.length === 0, 20000);
    assert.deepEqual([state.editor.cells[18].number, state.editor.cells[19].number], [2, -1]);
  });

  await check('a stage uploaded from the page is listed on the world page, opened and played', async () => {
    await tap(page, await steady(page, 'UploadButton'));
    const upload = await waitFor(page, 'the upload window', (s) => s.windows.includes('UPLOAD'));
    // Names typed on the browser's keyboard, each field emptied first, Enter ending it: the code
    // as a phone's keyboard types (six deletions for its six characters, so each must count), the
    // stage name with key presses, the creator all at once, faster than frames (seven Backspaces
    // exactly empty "VANTILE", so each must count and come before the text).
    const code = text(upload, 'WindowCanvas/UploadWindow/WindowArea/CodeField/Text');
    assert.equal(code.length, 6);
    assert.equal(text(upload, 'WindowCanvas/UploadWindow/WindowArea/EditorNameField/Text'), 'VANTILE');
    const fields = { CodeField: 'WEB123', StageNameField: 'TWO STEPS', EditorNameField: 'PAGE' };
    const typing = { CodeField: (t) => typeAsPhone(page, t, 6), StageNameField: (t) => typeInField(page, t, 12),
      EditorNameField: (t) => typeAtOnce(page, t, 7) };
    for (const [field, typed] of Object.entries(fields)) {
      await tap(page, await steady(page, 'UploadWindow/WindowArea/' + field));
      await typing[field](typed);
    }
    await waitFor(page, 'the typed names', (s) =>
      Object.entries(fields).every(([f, t]) => text(s, `WindowCanvas/UploadWindow/WindowArea/${f}/Text`) === t));
    await tap(page, await steady(page, 'UploadWindow/WindowArea/Upload'));
    await tap(page, await steady(page, 'MessageWindow/WindowArea/TwoMode/Ok'));
    await waitFor(page, 'the upload', (s) => s.windows.includes('UPLOAD_SUCCESS'));
    assert.equal(await server.count('EditStage'), 1);
    await tap(page, await steady(page, 'UploadSuccessWindow/WindowArea/Exit'));
    // Back in the menu the first upload brings the review prompt; its button opens the store's
    // address in a new tab (answered here, so nothing leaves the machine), without a warning.
    await waitFor(page, 'the review prompt', (s) => s.phase === 'MENU' && s.windows.includes('REVIEW'), 20000);
    await browser.context.route('https://example.com/**', (route) => route.fulfill({ contentType: 'text/html', body: 'store' }));
    const warnings = [];
    const onConsole = (m) => { if (m.type() === 'warning') warnings.push(m.text()); };
    page.on('console', onConsole);
    const opened = browser.context.waitForEvent('page', { timeout: 10000 });
    await tap(page, await steady(page, 'ReviewWindow/WindowArea/Ok'));
    const store = await opened;
    await store.waitForURL('https://example.com/vantile/google-play', { timeout: 10000 });
    await store.close();
    page.off('console', onConsole);
    assert.deepEqual(warnings.filter((w) => /open-URL/.test(w)), []);
    await tap(page, await steady(page, 'ReviewWindow/WindowArea/Close'));
    await waitFor(page, 'the prompt closed', (s) => s.windows.length === 0);

    await unlockPage(page, 'MainMenuWorld');
    let state = await waitFor(page, 'the world list', (s) => s.world && !s.world.loading && s.world.rows.length > 0);
    assert.deepEqual(state.world.rows.map((r) => [r.code, r.stageName, r.editorName, r.tryNum]), [['WEB123', 'TWO STEPS', 'PAGE', '0']]);
    await shot(page, 'web_world.png');
    await tap(page, await steady(page, state.world.rows[0].path));
    state = await waitFor(page, 'the stage information', (s) => s.windows.includes('STAGE_INFO') && s.stageInfo);
    assert.deepEqual([state.stageInfo.mode, state.stageInfo.code], ['SELECT', 'WEB123']);
    await tap(page, await steady(page, 'StageInfoWindow/WindowArea/SelectMode/Play'));
    await waitFor(page, 'the world stage', (s) => s.phase === 'PLAY' && s.level === -4);
    await swipe(page, 'right');
    state = await waitFor(page, 'the world clear', (s) => s.phase === 'CLEAR' && s.stageInfo && s.stageInfo.mode === 'CLEAR', 20000);
    assert.deepEqual([state.stageInfo.tryNum, state.stageInfo.clearNum, state.stageInfo.bestStep], ['1', '1', '1']);
    await tap(page, await steady(page, 'StageInfoWindow/WindowArea/ClearMode/Like'));
    await waitFor(page, 'the like', (s) => s.stageInfo && s.stageInfo.isLike && s.stageInfo.likeNum === '1');
    const [record] = await server.query('EditStage');
    assert.deepEqual([record.tryNum, record.clearNum, record.likeNum], [1, 1, 1]);
    // The heap only grows: after the editor, the world page and a clear it is still within bounds.
    assert.ok(state.heap.bytes <= 48 * 2 ** 20, `the page's heap is ${state.heap.bytes} bytes`);
  });

  await check('a second tab on the same save waits while the first holds it and starts once it is closed', async () => {
    const second = await browser.context.newPage();
    await second.goto(server.origin + '/');
    await second.waitForFunction(() => /open in another tab/.test(document.getElementById('vt-message').textContent),
      null, { timeout: 20000 });
    assert.equal(await second.evaluate(() => Module.vtFirstFrame), undefined);
    await page.close();
    await second.waitForFunction(() => window.Module && Module.vtFirstFrame, null, { timeout: 20000 });
    const state = await enterMenu(second);
    // The first tab's play: its best and its one account.
    assert.equal(state.texts[STAGE1_BEST], '3');
    assert.equal(await server.count('Account'), 1);
  });
  await check('a link to the stage opens its information window in a fresh browser, and its share links back', async () => {
    const other = await startBrowser();
    try {
      // The share sheet, recording what the page hands it (a headless browser has none to show).
      await other.context.addInitScript(() => {
        Object.defineProperty(navigator, 'share', { value: (data) => { window.vtShared = data; return Promise.resolve(); } });
      });
      await loadPage(other.page, server.origin, '/#/stage/WEB123');
      const accounts = await server.count('Account');
      // The title's own start first, then the window over the menu.
      const state = await enterMenu(other.page, (s) => s.windows.includes('STAGE_INFO') && s.stageInfo);
      assert.deepEqual([state.stageInfo.mode, state.stageInfo.code, state.stageInfo.stageName], ['SELECT', 'WEB123', 'TWO STEPS']);
      assert.equal(await server.count('Account'), accounts + 1);
      const share = await steady(other.page, 'StageInfoWindow/WindowArea/SelectMode/Share');
      await shot(other.page, 'web_stage_link.png');
      // The server names no public address here, so the link is the page's own.
      await tap(other.page, share);
      await other.page.waitForFunction(() => window.vtShared, null, { timeout: 10000 });
      const shared = await other.page.evaluate(() => window.vtShared.text);
      assert.ok(shared.includes(`\nCreator: PAGE\n${server.origin}/#/stage/WEB123\n`), shared);
    } finally {
      await other.close();
    }
  });

  await check('from a plain static host a new player reaches the menu, the world page reports the error, stage 1 plays', async () => {
    const host = await startStaticHost(site);
    const other = await startBrowser();
    try {
      await loadPage(other.page, host.origin);
      await enterMenu(other.page, (s) => s.windows.length === 0);
      await unlockPage(other.page, 'MainMenuWorld');
      const state = await waitFor(other.page, 'the world page notice', (s) => s.world && s.world.notice);
      assert.deepEqual(state.world.rows, []);
      await tap(other.page, await steady(other.page, 'MainMenuBase'));
      await playStage1(other.page);
    } finally {
      await other.close();
      await host.stop();
    }
  });
  await check('after one visit the page starts with no network: stage 1 plays and its best is saved', async () => {
    const other = await startBrowser();
    try {
      await loadPage(other.page, server.origin);
      await offlineCopy(other.page);
      await enterMenu(other.page);
      // Installable to a home screen: the manifest and the worker as a browser asks for them.
      const cdp = await other.context.newCDPSession(other.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      await cdp.detach();

      await other.context.setOffline(true);
      const response = await other.page.goto(server.origin + '/');
      assert.ok(response.fromServiceWorker());
      await other.page.waitForFunction(() => window.Module && Module.vtFirstFrame, null, { timeout: 20000 });
      await enterMenu(other.page);
      const saves = await other.page.evaluate(() => Module._vt_persist_count());
      await playStage1(other.page);
      await other.page.waitForFunction((n) => Module._vt_persist_count() > n, saves, { timeout: 10000 });
      await loadPage(other.page, server.origin);
      const state = await enterMenu(other.page);
      assert.equal(state.texts[STAGE1_BEST], '3');
    } finally {
      await other.close();
    }
  });

  await check('a new build on the host is offered on the page and taken with a tap', async () => {
    // A copy of the site, so its worker can become another build's.
    const copy = mkdtempSync(join(tmpdir(), 'vantile-site-'));
    cpSync(site, copy, { recursive: true });
    const host = await startStaticHost(copy);
    const other = await startBrowser();
    try {
      await loadPage(other.page, host.origin);
      await offlineCopy(other.page);
      const worker = join(copy, 'sw.js');
      const build = readFileSync(worker, 'utf8').match(/const BUILD = "([0-9a-f]+)"/)[1];
      assert.deepEqual(await other.page.evaluate(() => caches.keys()), ['vantile-' + build]);
      const next = build.split('').reverse().join('') + 'a';
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(build, next));
      // The next visit asks for the worker; the running build keeps the page until the tap.
      // Headless chromium holds that check back for about a minute after the load.
      await loadPage(other.page, host.origin);
      await other.page.waitForSelector('#vt-update:not([hidden])', { timeout: 150000 });
      assert.equal(await other.page.textContent('#vt-update'), 'A new version is ready. Tap here to update.');
      const reloaded = other.page.waitForEvent('load', { timeout: 20000 });
      await other.page.tap('#vt-update');
      await reloaded;
      await other.page.waitForFunction(() => window.Module && Module.vtFirstFrame, null, { timeout: 20000 });
      // The old build's cache goes once the new worker is active.
      const end = Date.now() + 10000;
      let names = await other.page.evaluate(() => caches.keys());
      while (names.join() !== 'vantile-' + next && Date.now() < end) {
        await other.page.waitForTimeout(100);
        names = await other.page.evaluate(() => caches.keys());
      }
      assert.deepEqual(names, ['vantile-' + next]);
      assert.ok(await other.page.isHidden('#vt-update'));
    } finally {
      await other.close();
      await host.stop();
      rmSync(copy, { recursive: true, force: true });
    }
  });
} catch (e) {
  failed = true;
} finally {
  await browser.close();
  await server.stop();
}
const passed = results.filter((r) => r[1]).length;
console.log(`web: ${passed} passed, ${results.length - passed} failed`);
process.exit(failed ? 1 : 0);
