// The web page's figures in headless chromium: load to first frame, the compressed download, and
// the frame time while a stage is played (swipes back and forth on stage 1, which never clears).
// usage: node web-bench.mjs SITE_DIR [RUNS]
import { join } from 'node:path';
import { ROOT, dump, loadPage, startBrowser, startServer, steady, swipe, tap, waitFor } from '../../tests/web/harness.mjs';

const site = process.argv[2] || join(ROOT, 'build-web/site');
const runs = Number(process.argv[3] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await startServer(site);
try {
  // Each run a new profile: nothing cached, no save.
  const firstFrames = [];
  let transfer = null;
  for (let i = 0; i < runs; ++i) {
    const browser = await startBrowser();
    firstFrames.push(await loadPage(browser.page, server.origin));
    if (!transfer) {
      transfer = await browser.page.evaluate(() => performance.getEntriesByType('resource')
        .concat(performance.getEntriesByType('navigation'))
        .map((e) => ({ name: e.name.replace(location.origin, ''), bytes: e.transferSize, body: e.decodedBodySize })));
    }
    await browser.close();
  }

  const browser = await startBrowser();
  const { page } = browser;
  await loadPage(page, server.origin);
  await waitFor(page, 'the title', (s) => s.phase === 'TITLE');
  await tap(page, { x: 585, y: 1500 });
  await waitFor(page, 'the menu', (s) => s.phase === 'MENU' && s.canvases.join() === 'MENU');
  await tap(page, await steady(page, 'Stage1'));
  await waitFor(page, 'the tutorial', (s) => s.windows.includes('HELP'));
  await tap(page, await steady(page, 'HelpWindow/WindowArea/SingleMode/Ok'));
  await waitFor(page, 'play', (s) => s.windows.length === 0);
  const before = await page.evaluate(() => [Module._vt_frames(), Module._vt_frame_seconds(), performance.now()]);
  for (let k = 0; k < 20; ++k) await swipe(page, k % 2 ? 'left' : 'right');
  const after = await page.evaluate(() => [Module._vt_frames(), Module._vt_frame_seconds(), performance.now()]);
  const state = await dump(page);
  // The page on its own for three seconds: the browser's frame rate with nobody driving it.
  const quiet = await page.evaluate(() => new Promise((resolve) => {
    const f0 = Module._vt_frames();
    const s0 = Module._vt_frame_seconds();
    const t0 = performance.now();
    setTimeout(() => resolve([Module._vt_frames() - f0, Module._vt_frame_seconds() - s0, performance.now() - t0]), 3000);
  }));
  await browser.close();

  const frames = after[0] - before[0];
  const total = transfer.reduce((a, e) => a + e.bytes, 0);
  console.log(`load to first frame (median of ${runs}, fresh profile each): ${median(firstFrames).toFixed(0)} ms ` +
    `(runs: ${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`download, as sent (gzip): ${(total / 1024).toFixed(0)} KiB in ${transfer.length} responses`);
  for (const e of transfer) console.log(`  ${e.name || '/'}: ${(e.bytes / 1024).toFixed(1)} KiB sent, ${(e.body / 1024).toFixed(1)} KiB unpacked`);
  console.log(`play: ${frames} frames in ${((after[2] - before[2]) / 1000).toFixed(1)} s, ` +
    `${(1000 * (after[1] - before[1]) / frames).toFixed(2)} ms update and draw per frame, ` +
    `${((after[2] - before[2]) / frames).toFixed(1)} ms between frames while the driver swipes; steps ${state.step}`);
  console.log(`page heap after play: ${(state.heap.bytes / 2 ** 20).toFixed(1)} MB, ` +
    `${(state.heap.inUse / 2 ** 20).toFixed(1)} MB in use`);
  console.log(`idle board: ${quiet[0]} frames in ${(quiet[2] / 1000).toFixed(1)} s, ` +
    `${(1000 * quiet[1] / quiet[0]).toFixed(2)} ms update and draw per frame, ${(quiet[2] / quiet[0]).toFixed(1)} ms between frames`);
} finally {
  await server.stop();
}
