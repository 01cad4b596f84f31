// The page's frames while a hint searches, in headless chromium: on each stage given, from its
// start, the Hint button of the in-play menu is tapped and every animation frame is recorded until
// the answer (the game's own update and draw time of that frame, the page's `vt_frame_seconds`,
// and the time since the frame before). Reports per stage the slowest frame of the search, the
// frames and time to the answer, and the same frame figures of the board at rest; over ROUNDS
// rounds of the stages (each question a fresh search: the solver keeps only the last stage's
// clear), the median and the largest of each figure.
// usage: node hint-bench.mjs SITE_DIR [ROUNDS] [LEVEL ...]
import { join } from 'node:path';
import { ROOT, dump, loadPage, startBrowser, startServer, steady, tap, touchDrag, waitFor } from '../../tests/web/harness.mjs';

const site = process.argv[2] || join(ROOT, 'build-web/site');
const rounds = Number(process.argv[3] || 3);
const levels = process.argv.length > 4 ? process.argv.slice(4).map(Number) : [1, 20, 50, 95, 100];

const stageOf = (path) => Number((path.match(/\/Stage(\d+)$/) || [])[1] || 0);

// Scrolls the stage grid by touch until the stage's button is tappable.
async function stageButton(page, level) {
  for (let k = 0; k < 60; ++k) {
    const state = await dump(page, true);
    const shown = state.tappable.map((t) => stageOf(t.path)).filter((n) => n > 0);
    if (shown.includes(level)) return steady(page, `Stage${level}`);
    if (shown.length === 0) throw new Error('no stage button on the menu');
    const up = level > Math.max(...shown);
    const from = { x: state.area[2] * 0.5, y: state.area[3] * 0.6 };
    await touchDrag(page, from, { x: from.x, y: from.y + (up ? -1 : 1) * state.area[3] * 0.15 }, 6);
  }
  throw new Error(`stage ${level} never came into view`);
}

// Closes whatever window opened over the board (a first-play tutorial) by its OK.
async function closeWindows(page) {
  for (let k = 0; k < 10; ++k) {
    const state = await dump(page, true);
    if (state.windows.length === 0) return;
    const ok = state.tappable.find((t) => /Window\/WindowArea\/(SingleMode\/Ok|Close)$/.test(t.path));
    if (!ok) throw new Error(`no way to close ${state.windows.join()}`);
    await tap(page, await steady(page, ok.path));
    await waitFor(page, 'the window closed', (s) => s.windows.length < state.windows.length);
  }
}

async function enterStage(page, level) {
  await waitFor(page, 'the menu', (s) => s.phase === 'MENU' && s.canvases.join() === 'MENU' && s.windows.length === 0);
  await tap(page, await stageButton(page, level));
  const state = await waitFor(page, `stage ${level}`, (s) => s.phase === 'PLAY' || s.windows.includes('AD_PLAY'));
  if (state.windows.includes('AD_PLAY')) {
    await tap(page, await steady(page, 'AdPlayWindow/WindowArea/Confirm'));
    await tap(page, await steady(page, 'MessageWindow/WindowArea/OneMode/Ok'));
    await waitFor(page, 'the unlock notice closed', (s) => s.windows.length === 0);
    await tap(page, await stageButton(page, level));
  }
  await waitFor(page, `stage ${level} in play`, (s) => s.phase === 'PLAY');
  await page.waitForTimeout(2000);  // a first-play tutorial comes up after the stage's entrance
  await closeWindows(page);
}

// Records every animation frame from now on: frames run, the game's time in them, the gap since
// the last, and the hint's state after it.
function startRecording(page) {
  return page.evaluate(() => {
    window.vtSamples = [];
    window.vtStop = false;
    let last = [Module._vt_frames(), Module._vt_frame_seconds(), performance.now()];
    const tick = () => {
      const now = [Module._vt_frames(), Module._vt_frame_seconds(), performance.now()];
      const p = Module._vt_dump();
      const state = JSON.parse(UTF8ToString(p));
      Module._free(p);
      window.vtSamples.push({ frames: now[0] - last[0], work: 1000 * (now[1] - last[1]), gap: now[2] - last[2],
        hint: state.hint ? state.hint.state : null, windows: state.windows.join() });
      last = now;
      if (!window.vtStop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

function stopRecording(page) {
  return page.evaluate(() => new Promise((resolve) => {
    window.vtStop = true;
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.vtSamples)));
  }));
}

const max = (xs) => xs.reduce((a, b) => Math.max(a, b), 0);
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / Math.max(1, xs.length);

const server = await startServer(site);
const browser = await startBrowser();
const { page } = browser;
const rows = [];
try {
  await loadPage(page, server.origin);
  await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
  await tap(page, { x: 585, y: 1500 });
  for (let round = 0; round < rounds; ++round) for (const level of levels) {
    await enterStage(page, level);
    await startRecording(page);
    await page.waitForTimeout(1500);  // the board at rest
    await tap(page, await steady(page, 'PlayCanvas/Menu'));
    await tap(page, await steady(page, 'MenuWindow/WindowArea/PlayMode/Hint'));
    const answer = await waitFor(page, `the hint on stage ${level}`,
      (s) => (s.hint && s.hint.state !== 'SEARCHING') || s.windows.includes('MESSAGE'), 60000);
    const samples = await stopRecording(page);
    // The frame that asked shows SEARCHING first; the search runs in the frames after it, up to
    // the one that shows the answer.
    const asked = samples.findIndex((s) => s.hint === 'SEARCHING');
    let answered = samples.findIndex((s, i) => i > asked && s.hint !== 'SEARCHING');
    if (asked < 0 || answered < 0) throw new Error(`stage ${level}: no search seen in the frames`);
    const search = samples.slice(asked + 1, answered + 1);
    const rest = samples.slice(2, 60).filter((s) => s.frames === 1);
    rows.push({
      level, answer: answer.hint ? answer.hint.state + (answer.hint.action ? ' ' + answer.hint.action : '') : answer.windows.join(),
      frames: search.length, ms: search.reduce((a, s) => a + s.gap, 0),
      slowest: max(search.map((s) => s.work)), meanWork: mean(search.map((s) => s.work)),
      slowestGap: max(search.map((s) => s.gap)), odd: search.filter((s) => s.frames !== 1).length,
      restWork: mean(rest.map((s) => s.work)), restSlowest: max(rest.map((s) => s.work)), restGap: mean(rest.map((s) => s.gap)),
    });
    await tap(page, await steady(page, 'PlayCanvas/Menu'));
    await tap(page, await steady(page, 'MenuWindow/WindowArea/PlayMode/Exit'));
  }
} finally {
  await browser.close();
  await server.stop();
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// "median (largest)" of a figure over the rounds of one stage.
const spread = (xs, digits, unit) => `${median(xs).toFixed(digits)} (${max(xs).toFixed(digits)})${unit}`;
console.log(`${rounds} rounds; each figure the median over the rounds, the largest in brackets`);
for (const level of levels) {
  const of = rows.filter((r) => r.level === level);
  const pick = (key) => of.map((r) => r[key]);
  const odd = pick('odd').reduce((a, b) => a + b, 0);
  console.log(`stage ${level}: ${[...new Set(pick('answer'))].join(' / ')}; search ${spread(pick('frames'), 0, ' frames')}, ` +
    `answer after ${spread(pick('ms'), 0, ' ms')}; slowest frame ${spread(pick('slowest'), 1, ' ms')}, ` +
    `mean ${spread(pick('meanWork'), 1, ' ms')}, slowest gap ${spread(pick('slowestGap'), 0, ' ms')}; ` +
    `at rest: mean ${spread(pick('restWork'), 2, ' ms')}, slowest ${spread(pick('restSlowest'), 1, ' ms')}, ` +
    `gap ${spread(pick('restGap'), 0, ' ms')}${odd ? `; ${odd} gaps without exactly one game frame` : ''}`);
}
