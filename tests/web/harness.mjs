// The page under test: a real vantile-server (fresh SQLite store, keys of its own) serving the
// built site on a free loopback port, and Debian's chromium driven through playwright-core.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { randomBytes } from 'node:crypto';

export const ROOT = new URL('../..', import.meta.url).pathname;
const require = createRequire(join(process.env.VANTILE_NODE_MODULES || join(ROOT, '.cache/web-test'), 'x.js'));
const { chromium } = require('playwright-core');

// The phone of the tests: 390 × 844 CSS pixels at ratio 3.
export const PHONE = { width: 390, height: 844, ratio: 3 };

export async function startServer(site) {
  const dir = mkdtempSync(join(tmpdir(), 'vantile-web-'));
  const keys = { appId: 'web-' + randomBytes(8).toString('hex'), restKey: randomBytes(16).toString('hex') };
  const child = spawn(join(ROOT, 'build/server/vantile-server'),
    ['--listen', '127.0.0.1:0', '--db', 'sqlite:' + join(dir, 'world.sqlite'), '--web-root', site],
    { env: { ...process.env, VANTILE_APP_ID: keys.appId, VANTILE_REST_KEY: keys.restKey }, stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/listening [^:]+:(\d+)/);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error('vantile-server ended with ' + code)));
  });
  const origin = `http://127.0.0.1:${port}`;
  // A record query with the application keys, as any client sends it; its answer's body.
  const find = async (className, search = '') => {
    const r = await fetch(`${origin}/parse/classes/${className}${search}`,
      { headers: { 'X-Parse-Application-Id': keys.appId, 'X-Parse-REST-API-Key': keys.restKey } });
    return r.json();
  };
  return {
    origin, keys,
    async count(className) { return (await find(className, '?count=1&limit=0')).count; },
    async query(className) { return (await find(className)).results; },
    async stop() {
      child.kill('SIGTERM');
      await new Promise((resolve) => child.exitCode !== null ? resolve() : child.on('exit', resolve));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// A fresh profile each run; the sandbox is left on except for root, where chromium refuses it.
export async function startBrowser(viewport = PHONE) {
  const profile = mkdtempSync(join(tmpdir(), 'vantile-chromium-'));
  const args = ['--headless', '--enable-unsafe-swiftshader', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, chromiumSandbox: !(process.getuid && process.getuid() === 0),
    viewport: { width: viewport.width, height: viewport.height }, deviceScaleFactor: viewport.ratio,
    hasTouch: true, isMobile: true,
  });
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page console:', m.text()); });
  return {
    context, page,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The game state as the headless dump has it; `nextFrame` first waits for the next animation frame.
export async function dump(page, nextFrame = false) {
  const text = await page.evaluate((wait) => {
    const read = () => {
      const p = Module._vt_dump();
      const out = UTF8ToString(p);
      Module._free(p);
      return out;
    };
    return wait ? new Promise((r) => requestAnimationFrame(() => r(read()))) : read();
  }, nextFrame);
  return JSON.parse(text);
}

// Waits (a dump each animation frame) until the dump satisfies `test`; fails with the last dump.
export async function waitFor(page, what, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = await dump(page);
  while (!test(last)) {
    if (Date.now() >= end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 1500)}`);
    last = await dump(page, true);
  }
  return last;
}

// The page at `origin`, or at an address of it (`path`: "/#/stage/CODE"), up to its first frame.
export async function loadPage(page, origin, path = '/') {
  await page.goto(origin + path);
  await page.waitForFunction(() => window.Module && Module.vtFirstFrame, null, { timeout: 20000 });
  return page.evaluate(() => Module.vtFirstFrame);
}

// Game-area pixels of the dump to CSS pixels of the page.
export function css(state, point, ratio = PHONE.ratio) {
  return { x: (point.x + state.area[0]) / ratio, y: (point.y + state.area[1]) / ratio };
}

export function tappable(state, pathEnd) {
  const found = state.tappable.filter((t) => t.path === pathEnd || t.path.endsWith('/' + pathEnd));
  if (found.length !== 1) throw new Error(`${found.length} tappable objects at ${pathEnd}`);
  return found[0];
}

// A touch at a point of the game area (drawing pixels, as the dump gives them).
export async function tap(page, point) {
  const p = css(await dump(page), point);
  await page.touchscreen.tap(p.x, p.y);
}

// One finger along a path of game-area points (drawing pixels): down at the first, a move per
// animation frame through the others, up at the last, as real touch events.
export async function touchPath(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const state = await dump(page);
  const at = (p) => [{ ...css(state, p), id: 1 }];
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  for (const p of points.slice(1)) {
    await frame();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
  }
  await frame();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A drag from one game-area point to another in `steps` moves.
export async function touchDrag(page, from, to, steps = 8) {
  const points = [from];
  for (let k = 1; k <= steps; ++k) {
    points.push({ x: from.x + (to.x - from.x) * k / steps, y: from.y + (to.y - from.y) * k / steps });
  }
  await touchPath(page, points);
}

// A real touch swipe from the middle of the board: start, three moves of 6 % of the width each, end.
export async function swipe(page, direction) {
  const state = await dump(page);
  const w = state.area[2];
  const from = { x: w * 0.5, y: state.area[3] * 0.52 };
  const step = { left: [-1, 0], right: [1, 0], up: [0, -1], down: [0, 1] }[direction];
  await touchDrag(page, from, { x: from.x + step[0] * w * 0.18, y: from.y + step[1] * w * 0.18 }, 3);
}

// A phone shows its keyboard once the page's hidden field has the focus, which the game gives it
// in the frame after the tap on one of its fields.
async function keyboardShown(page) {
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'vt-text', null, { timeout: 10000 });
}

// The same typing arriving all at once, faster than frames: the keys and the text reach the page
// in one task (as the browser's own events would on a busy phone), in the order given.
export async function typeAtOnce(page, text, clear = 0) {
  await keyboardShown(page);
  await page.evaluate(([typed, n]) => {
    const key = (k) => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
      window.dispatchEvent(new KeyboardEvent('keyup', { key: k, bubbles: true }));
    };
    for (let k = 0; k < n; ++k) key('Backspace');
    const field = document.getElementById('vt-text');
    field.value = typed;
    field.dispatchEvent(new InputEvent('input', { data: typed, inputType: 'insertText' }));
    key('Enter');
  }, [text, clear]);
}

// Typing as a phone's on-screen keyboard does it: no Backspace key, but deletions and
// insertions of text in the focused field (the browser's own editing, as the keyboard asks it),
// then Enter.
export async function typeAsPhone(page, text, clear = 0) {
  await keyboardShown(page);
  await page.evaluate(([typed, n]) => {
    for (let k = 0; k < n; ++k) document.execCommand('delete');
    document.execCommand('insertText', false, typed);
  }, [text, clear]);
  await page.keyboard.press('Enter');
}

// Typing on the browser's keyboard into the focused game field: the field is emptied with
// Backspace first (`clear` presses), then the text goes in and Enter ends the edit.
export async function typeInField(page, text, clear = 0) {
  await keyboardShown(page);
  for (let k = 0; k < clear; ++k) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// The tappable object once it has stopped moving (windows slide in): the same centre over
// five frames in a row.
export async function steady(page, pathEnd, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  let same = 0;
  while (Date.now() < end) {
    const state = await dump(page, true);
    const found = state.tappable.filter((t) => t.path === pathEnd || t.path.endsWith('/' + pathEnd));
    const now = found.length === 1 ? found[0] : null;
    same = now && last && now.x === last.x && now.y === last.y ? same + 1 : 0;
    if (same >= 4) return now;
    last = now;
  }
  throw new Error(`${pathEnd} did not come to rest`);
}

// The site from a plain static host: files only, no record routes and no page settings.
export async function startStaticHost(site) {
  const { createServer } = await import('node:http');
  const { readFile } = await import('node:fs/promises');
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json' };
  const server = createServer(async (req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    try {
      if (name.includes('..')) throw new Error('outside');
      const body = await readFile(join(site, name));
      res.writeHead(200, { 'Content-Type': types[name.slice(name.lastIndexOf('.'))] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}
