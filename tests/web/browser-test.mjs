// The game's page in headless chromium: it loads, a first start reaches the menu with an account
// made on the server, stage 1 is played to its clear with touch swipes, the save survives a
// reload, the phone-sized page lays the game out as the desktop game does at that size, and from
// a plain static host the page runs and reports that the server cannot be reached.
// usage: node browser-test.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, ROOT, loadPage, startBrowser, startServer, startStaticHost, steady, swipe, tap, waitFor } from './harness.mjs';

const site = process.argv[2];
const shots = process.argv[3] || '';
// Where the title takes its tap (game-area pixels at the phone's size: 1170 × 2080).
const menuTap = { x: 585, y: 1500 };
const STAGE1_BEST = 'MenuCanvas/Content/MainArea/BasePage/StageScroll/Content/Stage1/Best';

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok - ${name}`);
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

const server = await startServer(site);
const browser = await startBrowser();
const { page } = browser;
let failed = false;
try {
  await check('the page loads and draws its first frame', async () => {
    await loadPage(page, server.origin);
    const state = await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
    // (the text table writes its spaces as no-break spaces)
    assert.equal(state.texts['TitleCanvas/Content/TapToStart'].replace(/\u00a0/g, ' '), 'TAP TO START');
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.ratio, PHONE.height * PHONE.ratio]);
    await shot(page, 'web_title.png');
  });

  let menu;
  await check('a first start reaches the menu with an account made on the server', async () => {
    assert.equal(await server.count('Account'), 0);
    await tap(page, { x: menuTap.x, y: menuTap.y });
    menu = await waitFor(page, 'the menu', (s) => s.phase === 'MENU' && s.canvases.join() === 'MENU');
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
    await tap(page, await steady(page, 'Stage1'));
    let state = await waitFor(page, 'stage 1 with its tutorial', (s) => s.phase === 'PLAY' && s.windows.includes('HELP'));
    await tap(page, await steady(page, 'HelpWindow/WindowArea/SingleMode/Ok'));
    await waitFor(page, 'the tutorial closed', (s) => s.windows.length === 0);
    await shot(page, 'web_play.png');
    const saves = await page.evaluate(() => Module._vt_persist_count());
    // The 1 three tiles right of the 0: three swipes left, one tile each, then the merge clears it.
    for (let step = 1; step <= 3; ++step) {
      await swipe(page, 'left');
      state = await waitFor(page, `swipe ${step}`, (s) => s.stepScore === step);
    }
    state = await waitFor(page, 'the clear', (s) => s.phase === 'RESULT');
    assert.deepEqual(state.pieces.map((p) => [p.x, p.y, p.number]), [[0, 0, 1]]);
    await waitFor(page, 'the result panel', (s) => s.texts['ScreenCanvas/ResultArea/Best/Label'] === 'BEST!');
    await shot(page, 'web_result.png');
    // The best score is committed and sent to IndexedDB before the page goes.
    await page.waitForFunction((n) => Module._vt_persist_count() > n, saves, { timeout: 10000 });
  });

  await check('the save survives a reload', async () => {
    await loadPage(page, server.origin);
    await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
    await tap(page, { x: menuTap.x, y: menuTap.y });
    const state = await waitFor(page, 'the menu', (s) => s.phase === 'MENU' && s.canvases.join() === 'MENU');
    assert.equal(state.texts[STAGE1_BEST], '3');
    // The same player: no second account.
    assert.equal(await server.count('Account'), 1);
  });
  await check('from a plain static host the page runs and says it cannot reach the server', async () => {
    const host = await startStaticHost(site);
    const other = await startBrowser();
    try {
      await loadPage(other.page, host.origin);
      await waitFor(other.page, 'the title', (s) => s.phase === 'TITLE');
      await tap(other.page, { x: menuTap.x, y: menuTap.y });
      const state = await waitFor(other.page, 'the message', (s) => s.windows.includes('MESSAGE'));
      assert.equal(state.phase, 'TITLE');
      assert.match(state.texts['WindowCanvas/MessageWindow/WindowArea/Message'].replace(/\u00a0/g, ' '), /connect to the server/);
    } finally {
      await other.close();
      await host.stop();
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
