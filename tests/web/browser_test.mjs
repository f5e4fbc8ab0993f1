// The browser build played in Debian's chromium as a phone would: the page loads, the menu
// shows, a tap on play starts a world, the world is drawn (sky over ground), a finger swipe
// turns the view, hiding the page saves the world to the browser, and a reload finds it again;
// once from a plain server (the build without threads), once cross-origin isolated (workers).
// Usage: node tests/web/browser_test.mjs [build/web]; HM_WEB_FIGURES=1 also walks a minute in
// the world for the frame figures and the tab's memory. Pictures: $TMPDIR/hollowmere-web-test/.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const root = path.resolve(process.argv[2] || 'build/web');
const shots = path.join(os.tmpdir(), 'hollowmere-web-test');
fs.mkdirSync(shots, { recursive: true });
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

let passed = 0, failed = 0;
const check = (name, ok, detail) => checkOne(name, ok, detail);
function checkOne(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// The test's own server: the build folder only, on this machine only. `isolated` adds the
// headers that give the page shared memory (and so the threaded build).
function serve(isolated) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function until(page, what, test, seconds, arg) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(test, arg).catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

const dump = (page) => page.evaluate(() => {
  const at = Module._hm_web_dump();
  const text = UTF8ToString(at);
  Module._free(at);
  return JSON.parse(text);
});

const widget = (page, name) => page.evaluate((p) => {
  const bytes = new TextEncoder().encode(p + '\0');
  const at = Module._malloc(bytes.length);
  HEAPU8.set(bytes, at);
  const out = Module._hm_web_widget_point(at);
  Module._free(at);
  const text = UTF8ToString(out);
  Module._free(out);
  return text ? text.split(' ').map(Number) : null;
}, name);

// What the canvas shows: distinct colours (5 bits a channel), the mean colour of the top and the
// bottom fifth, and a coarse 16 x 8 grid of brightness to tell two views apart.
const look = (page) => page.evaluate(() => {
  const source = document.getElementById('canvas');
  const c = document.createElement('canvas');
  c.width = 256; c.height = 128;
  const g = c.getContext('2d');
  g.drawImage(source, 0, 0, c.width, c.height);
  const px = g.getImageData(0, 0, c.width, c.height).data;
  const colours = new Set();
  const band = (y0, y1) => {
    const m = [0, 0, 0]; let n = 0;
    for (let y = y0; y < y1; y++) for (let x = 0; x < c.width; x++) {
      const i = (y * c.width + x) * 4; m[0] += px[i]; m[1] += px[i + 1]; m[2] += px[i + 2]; n++;
    }
    return m.map((v) => v / n);
  };
  const grid = [];
  for (let gy = 0; gy < 8; gy++) for (let gx = 0; gx < 16; gx++) {
    let sum = 0;
    for (let y = gy * 16; y < gy * 16 + 16; y++) for (let x = gx * 16; x < gx * 16 + 16; x++) {
      const i = (y * c.width + x) * 4; sum += px[i] + px[i + 1] + px[i + 2];
    }
    grid.push(sum / 768);
  }
  for (let i = 0; i < px.length; i += 4) colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
  return { colours: colours.size, top: band(0, 25), bottom: band(103, 128), grid };
});

// Every file of the save folder with a digest of its bytes, as the page's file system has it.
const savedFiles = (page) => page.evaluate(() => {
  const files = {};
  const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
    const p = dir + '/' + n;
    if (FS.isDir(FS.stat(p).mode)) { walk(p); return; }
    const bytes = FS.readFile(p);
    let h = 2166136261;
    for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
    files[p] = `${bytes.length}:${h}`;
  });
  walk('/hollowmere');
  return files;
});

// Resident memory of the chromium processes under `rootPid` by their type (the tab is the
// renderer; the GPU process holds the software rasteriser's buffers), from /proc.
function residentByType(rootPid) {
  const parent = {}, type = {}, rss = {};
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent[pid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
      // Chromium rewrites its children's command lines into one string.
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' ');
      if (!command.includes('chrom')) continue;
      const t = /--type=([\w-]+)/.exec(command);
      type[pid] = t ? t[1] : 'browser';
      const m = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      rss[pid] = m ? Number(m[1]) : 0;
    } catch (e) { /* gone meanwhile */ }
  }
  const under = (pid) => { for (let p = pid; p; p = parent[p]) if (String(p) === String(rootPid)) return true; return false; };
  const sums = {};
  for (const pid of Object.keys(type).filter(under)) sums[type[pid]] = (sums[type[pid]] || 0) + rss[pid];
  return Object.entries(sums).map(([t, kb]) => `${t} ${(kb / 1024).toFixed(0)} MB`).join(', ');
}

function gridDifference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; i++) sum += Math.abs(a[i] - b[i]);
  return sum / a.length;
}

async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
}

async function swipe(cdp, page, from, to, steps) {
  const point = (x, y) => [{ x, y, id: 7, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(...from) });
  for (let i = 1; i <= steps; i++) {
    const x = from[0] + (to[0] - from[0]) * i / steps, y = from[1] + (to[1] - from[1]) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    await page.waitForTimeout(40);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Chromium keeps a page shown while the test runs; this is what a phone's browser tells the
// page when the player switches away.
const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

async function openMenu(page, url, console) {
  const start = Date.now();
  await page.goto(url);
  await until(page, 'the game to start', () => window.hmPage.ready > 0 || window.hmPage.failed, 60);
  const failure = await page.evaluate(() => window.hmPage.failed);
  if (failure) throw new Error(`the page failed: ${failure}\n${console.join('\n')}`);
  await until(page, 'the main menu', () => {
    try {
      const at = Module._hm_web_dump(); const text = UTF8ToString(at); Module._free(at);
      return JSON.parse(text).scene === 'MainMenu';
    } catch (e) { return false; }
  }, 60);
  return (Date.now() - start) / 1000;
}

// The widget's middle once it shows, or null after `seconds`.
async function waitWidget(page, name, seconds) {
  for (let i = 0; i < seconds * 10; i++) {
    const p = await widget(page, name);
    if (p) return p;
    await page.waitForTimeout(100);
  }
  return null;
}

// The first-start panels (consent, then the welcome) show once per profile: agreed to by taps.
async function agreeToFirstStartPanels(page) {
  for (const name of ['GdprAccept', 'PrivacyOk']) {
    const p = await waitWidget(page, name, 2);
    if (p) {
      await tap(page, p[0], p[1]);
      await page.waitForTimeout(300);
    }
  }
}

// The menu's play button opens the world list; the village preset's play arrow enters it.
async function enterWorld(page) {
  await agreeToFirstStartPanels(page);
  const play = await waitWidget(page, 'UI/MainMenuWindow/Panel/Play', 10);
  if (play) {
    await tap(page, play[0], play[1]);
    await page.waitForTimeout(500);
  }
  const button = play && await waitWidget(
    page, 'UI/SurvivalCreativeWindow/Panel/Frame/List/Content/Medieval Village by Tarnwick/Load', 10);
  if (!check('the menu shows the play button', button !== null)) return null;
  const start = Date.now();
  await tap(page, button[0], button[1]);
  await until(page, 'the world scene', async () => {
    const at = Module._hm_web_dump(); const text = UTF8ToString(at); Module._free(at);
    return JSON.parse(text).scene === 'World';
  }, 60);
  await until(page, 'the world around the player on screen', () => Module._hm_web_world_ready() === 1, 120);
  return (Date.now() - start) / 1000;
}

// One whole visit, as a phone's player makes it, in a fresh profile; `label` names the build.
async function play(browser, url, label, threaded, packed) {
  const check = (name, ok, detail) => checkOne(`${label}: ${name}`, ok, detail);
  const picture = (name) => path.join(shots, `${threaded ? 'workers' : 'main'}-${name}.png`);
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));

  const toMenu = await openMenu(page, url, log);
  check('the page loads and shows the menu', true, `${toMenu.toFixed(2)} s`);
  const build = await page.evaluate(() => ({ threaded: window.hmPage.threaded,
                                             workers: typeof PThread !== 'undefined' ? PThread.runningWorkers.length : 0 }));
  check(threaded ? 'the isolated page plays the threaded build' : 'a plain page plays the build without threads',
        build.threaded === threaded && (build.workers > 0) === threaded, `${build.workers} workers running`);
  const menu = await look(page);
  await page.screenshot({ path: picture('menu') });
  check('the menu is drawn', menu.colours > 8, `${menu.colours} colours`);

  const toWorld = await enterWorld(page);
  if (toWorld === null) throw new Error('no play button');
  check('a tap on play starts a world', true, `world on screen ${toWorld.toFixed(2)} s after the tap`);
  await page.waitForTimeout(500);
  await page.screenshot({ path: picture('world') });
  const world = await look(page);
  const skyAbove = world.top[2] > world.top[0] + 20 && world.top[2] > world.bottom[2] + 20;
  check('the world frame has many colours', world.colours >= 200, `${world.colours} colours`);
  check('sky above ground', skyAbove,
        `top ${world.top.map(Math.round)}, bottom ${world.bottom.map(Math.round)}`);

  const cdp = await context.newCDPSession(page);
  await swipe(cdp, page, [620, 210], [300, 230], 12);
  await page.waitForTimeout(400);
  await page.screenshot({ path: picture('turned') });
  const turned = await look(page);
  const moved = gridDifference(world.grid, turned.grid);
  check('a finger swipe on the world turns the view', moved > 4, `mean change ${moved.toFixed(1)}`);
  const viewport = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY,
                                                scale: window.visualViewport.scale }));
  check('the swipe neither scrolls nor zooms the page',
        viewport.x === 0 && viewport.y === 0 && viewport.scale === 1, JSON.stringify(viewport));

  if (process.env.HM_WEB_FIGURES) {
    // A minute's walk and run ahead, so new land streams in: where generation and meshing run
    // shows in the main thread's time.
    await page.keyboard.down('Shift');
    await page.keyboard.down('w');
    await page.waitForTimeout(60000);
    await page.keyboard.up('w');
    await page.keyboard.up('Shift');
    const memory = await page.evaluate(() => ({
      heap: performance.memory ? performance.memory.usedJSHeapSize : 0, wasm: HEAPU8.length }));
    const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics'));
    const js = metrics.metrics.find((m) => m.name === 'JSHeapTotalSize');
    console.log(`figure (${label}): after a minute walking on, wasm memory ${(memory.wasm / 1048576).toFixed(0)} MB, ` +
                `JS heap ${((js ? js.value : memory.heap) / 1048576).toFixed(0)} MB, ` +
                `resident: ${residentByType(process.pid)}`);
  }

  // Look down at the ground in front and hit it from the keyboard: the hits are heard, and
  // what breaks is a changed chunk the save has to compress.
  await swipe(cdp, page, [420, 100], [420, 330], 10);
  await page.keyboard.down('r');
  await page.waitForTimeout(3000);
  await page.keyboard.up('r');
  // The page's audio context runs and its node keeps asking our mixer for blocks.
  const sound = await until(page, 'the mixer feeding Web Audio', () =>
    Module.hmAudioContext && Module.hmAudioContext.state === 'running' && Module.hmAudioBlocks > 0 &&
    Module.hmAudioBlocks, 5).catch(() => 0);
  check('the mixer plays through Web Audio', sound > 0, `${sound} blocks rendered`);




  const figures = await page.evaluate(() => {
    const at = Module._hm_web_figures(); const text = UTF8ToString(at); Module._free(at); return text;
  });
  console.log(`figure (${label}): ${figures.replace(/\n/g, ' ')}`);
  const before = await dump(page);
  const unsaved = await savedFiles(page);
  const syncsBefore = await page.evaluate(() => Module._hm_web_synced());
  await hide(page);
  const saved = await until(page, 'the save to reach the browser\'s database', (n) =>
    !Module.hmStorage.syncing && Module._hm_web_synced() > n && Module._hm_web_synced(),
    30, syncsBefore).catch(() => syncsBefore);
  check('hiding the page saves the world to the browser', saved > syncsBefore,
        `${saved - syncsBefore} copies to the database`);
  const files = await savedFiles(page);
  const worldFile = Object.keys(files).find((f) => f.includes('/worlds/'));
  check('the world file was written as the page went', worldFile && files[worldFile] !== unsaved[worldFile],
        worldFile ? `${worldFile}: ${unsaved[worldFile] || 'none'} -> ${files[worldFile]}` : 'no world file');
  check('the save folder holds the store and a world', Object.keys(files).some((f) => f.endsWith('/store.txt')) &&
        Object.keys(files).length >= 2, Object.keys(files).join(', '));

  log.length = 0;
  await openMenu(page, url, log);
  const again = await savedFiles(page);
  const lost = Object.keys(files).filter((f) => again[f] !== files[f]);
  check('after a reload every saved file is there as it was saved', lost.length === 0,
        lost.length ? `lost or changed: ${lost.join(', ')}` : `${Object.keys(again).length} files`);
  await enterWorld(page);
  // The saved file is read a tenth of a second into the world scene, which may be after the
  // start area is already on screen.
  await page.waitForTimeout(500);
  const back = await dump(page);
  // Across the ground only: the body may still be settling onto the terrain at either end.
  const away = before.player && back.player
    ? Math.hypot(before.player.position[0] - back.player.position[0],
                 before.player.position[2] - back.player.position[2]) : Infinity;
  check('after a reload the world opens where the player left it', away < 1.5,
        `${away.toFixed(2)} blocks across the ground from where the page was hidden`);
  check('the store and the player\'s items are as they were',
        JSON.stringify(back.store) === JSON.stringify(before.store) &&
        JSON.stringify(back.playerItems) === JSON.stringify(before.playerItems),
        `${Object.keys(back.store).length} records, ${(back.playerItems || []).length} stacks`);

  await context.close();
  console.log(`figure (${label}): page load to menu ${toMenu.toFixed(2)} s, menu to the first world frame ` +
              `${toWorld.toFixed(2)} s, download ${(packed / 1048576).toFixed(1)} MB compressed`);
}

async function main() {
  for (const file of ['index.html', 'hollowmere.js', 'hollowmere.wasm', 'hollowmere-mt.js', 'hollowmere.data'])
    if (!fs.existsSync(path.join(root, file))) throw new Error(`${root}/${file} is missing; run tools/web_build.sh`);
  // What a phone downloads for each build, compressed as a server would send it.
  const packed = (files) => files.concat(['hollowmere.data', 'hollowmere-data.js', 'pako.es5.min.js', 'page.js', 'index.html'])
    .reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(root, file)), { level: 9 }).length, 0);

  const server = await serve(false);
  const url = `http://127.0.0.1:${server.address().port}/index.html?world-seed=7`;
  const isolatedServer = await serve(true);
  const isolatedUrl = `http://127.0.0.1:${isolatedServer.address().port}/index.html?world-seed=7`;
  const browser = await chromium.launch({
    executablePath: process.env.HM_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL without a GPU: the software rasteriser, which chromium only allows when asked.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    await play(browser, url, 'main thread', false, packed(['hollowmere.wasm', 'hollowmere.js']));
    await play(browser, isolatedUrl, 'workers', true,
               packed(['hollowmere-mt.wasm', 'hollowmere-mt.js', 'hollowmere-mt.worker.js']));

    // A browser without WebGL 2 gets words, not a blank page, and downloads nothing more.
    const plain = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    await plain.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const old = await plain.newPage();
    const fetched = [];
    old.on('request', (r) => fetched.push(path.basename(new URL(r.url()).pathname)));
    await old.goto(url);
    const said = await until(old, 'the message', () => window.hmPage && window.hmPage.failed, 10).catch(() => '');
    const shown = await old.evaluate(() => getComputedStyle(document.getElementById('panel')).display !== 'none' &&
                                           document.getElementById('message').textContent);
    check('without WebGL 2 the page says so and loads nothing more',
          /WebGL 2/.test(said) && shown === said && !fetched.some((f) => f.startsWith('hollowmere')), said);
    await plain.close();

    // An address with a setting the game does not take is named, and nothing starts.
    const typo = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    const wrong = await typo.newPage();
    const said2 = [];
    wrong.on('console', (m) => said2.push(m.text()));
    await wrong.goto(url.replace('world-seed=7', 'generator=Moon'));
    const refused = await until(wrong, 'the refusal', () => window.hmPage && window.hmPage.failed, 60).catch(() => '');
    const started = await wrong.evaluate(() => window.Module && Module._hm_web_world_ready &&
                                               UTF8ToString(Module._hm_web_dump()) !== '{}');
    check('a setting the game does not know is refused in words',
          /setting the game does not know/.test(refused) && !started && said2.some((l) => l.includes('Moon')),
          `${refused}; console: ${said2.find((l) => l.includes('Moon')) || 'nothing'}`);
    await typo.close();
  } finally {
    await browser.close();
    server.close();
    isolatedServer.close();
  }
}

main().then(() => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}, (error) => {
  console.log(`FAIL ${error.message}`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
