// The browser version on a phone-sized headless Chromium, against the page and the cloud API served
// from one origin: the loading screen, the save kept across browser restarts (one write made just
// before the browser closes included), level 1 played to a win with touches, and a cloud login
// through the page's form and then through the game's own account panel, typed on the canvas. Prints
// the frame rate measured during the battle.
//   node play-in-browser.mjs URL CHROMIUM NODE_MODULES_PARENT
// (puppeteer-core is installed outside the clone, in NODE_MODULES_PARENT/node_modules.)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, chromium, modules] = process.argv.slice(2);
const puppeteer = createRequire(join(modules, 'x.js'))('puppeteer-core');

const here = new URL('.', import.meta.url).pathname;
const profile = mkdtempSync(join(tmpdir(), 'kelvane-browser-'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESIGN = { width: 540, height: 960 };

function check(condition, what, detail) {
  if (!condition) throw new Error(`${what}${detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
  console.log(`ok - ${what}`);
}

let open = null;  // the browser running now, closed however the test ends

async function openGame() {
  const browser = open = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  page.on('console', (message) => {
    if (/error|cannot|abort/i.test(message.text())) console.log('page:', message.text());
  });
  await page.setViewport(phone);
  // Every progress report of the loading screen, from the first byte on.
  await page.evaluateOnNewDocument(() => {
    window.kelvaneProgressSeen = [];
    const watch = setInterval(() => {
      if (typeof window.kelvaneProgress === 'number') window.kelvaneProgressSeen.push(window.kelvaneProgress);
      if (window.kelvaneReady) clearInterval(watch);
    }, 20);
  });
  await page.goto(url + '?seed=7');
  await page.waitForFunction(() => window.kelvaneReady === true, { timeout: 120000 });
  return { browser, page };
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._kelvane_state())));
}

async function waitForState(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (test(last)) return last;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`${what} never came; last state ${JSON.stringify(last).slice(0, 400)}`);
}

// A design point (y up, as the game's scripts give them) on the letterboxed canvas, in page pixels.
function pagePoint(x, y) {
  const scale = Math.min(phone.width / DESIGN.width, phone.height / DESIGN.height);
  const left = (phone.width - DESIGN.width * scale) / 2;
  const top = (phone.height - DESIGN.height * scale) / 2;
  return { x: left + x * scale, y: top + (DESIGN.height - y) * scale };
}

async function tap(page, x, y) {
  const p = pagePoint(x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await new Promise((done) => setTimeout(done, 50));
  await page.touchscreen.touchEnd();
}

async function drag(page, x, y) {
  const p = pagePoint(x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await new Promise((done) => setTimeout(done, 50));
  await page.touchscreen.touchMove(p.x + 1, p.y);
  await new Promise((done) => setTimeout(done, 50));
  await page.touchscreen.touchEnd();
}

async function shot(page, name) {
  if (process.env.KELVANE_WEB_SCREENSHOTS) {
    await page.screenshot({ path: join(process.env.KELVANE_WEB_SCREENSHOTS, name + '.png') });
  }
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const sceneIs = (name) => (s) => s.scene === name;

// Title → map → level 1 → START, by touches: the battle's state, with the save as it holds it.
async function startLevelOne(page) {
  await waitForState(page, 'the title screen', sceneIs('WelcometoGame'));
  await pause(1500);
  await tap(page, 125, 215);  // NORMAL: levels 1–50
  await waitForState(page, 'the level map', sceneIs('LevelMapScene'));
  await pause(2500);
  await tap(page, 452, 688);  // level 1, below the top bar: its preparation pop-up
  await pause(2000);
  await tap(page, 270, 247);  // START, which spends 5 stamina
  return waitForState(page, 'the battle', sceneIs('GameScene'), 10000);
}

// The remote's keys as a television browser sends them: arrows, Enter, Back (Escape, Backspace,
// and the "GoBack" key of webOS and Tizen remotes, which SDL does not know).
async function remoteKeys(page) {
  const key = async (name) => { await page.keyboard.press(name); await pause(300); };
  const goBack = async () => {
    await page.evaluate(() => {
      for (const type of ['keydown', 'keyup']) window.dispatchEvent(new KeyboardEvent(type, { key: 'GoBack' }));
    });
    await pause(300);
  };
  await key('ArrowRight');
  check((await state(page)).focus === 'levelSet2', 'Right moves the title\'s focus');
  await key('ArrowLeft');
  await key('Enter');
  await waitForState(page, 'the map after Enter', sceneIs('LevelMapScene'));
  await pause(1500);
  await goBack();
  await waitForState(page, 'the title after the remote\'s Back', sceneIs('WelcometoGame'));
  check(true, 'Enter opens the map and the remote\'s Back returns to the title');
  for (const back of ['Escape', 'Backspace']) {
    await pause(1500);
    await key('Enter');
    await waitForState(page, 'the map', sceneIs('LevelMapScene'));
    await pause(1500);
    await key(back);
    await waitForState(page, `the title after ${back}`, sceneIs('WelcometoGame'));
    check(true, `${back} is Back`);
  }
}

const stamina = (battle) => battle.save.props[7];

async function main() {
  // First visit: the loading screen shows its progress, and the title starts the first-visit tour.
  let { browser, page } = await openGame();
  const progress = await page.evaluate(() => window.kelvaneProgressSeen);
  check(progress.length > 0 && progress[progress.length - 1] === 1, 'the loading screen showed the download to its end',
    progress.slice(-3));
  check(await page.$eval('#loading', (e) => e.classList.contains('hidden')), 'the loading screen gives way to the game');
  const first = await waitForState(page, 'the title screen', sceneIs('WelcometoGame'));
  check(first.guide === true, 'a first visit starts the tour', first);
  await shot(page, '1-title');
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // (Whether the sound was held back until now is the browser's autoplay policy, which lets a
  // headless Chromium with a profile play at once.)
  await tap(page, 270, 900);  // the sky above the title
  await pause(300);
  check(await audio() === 'running', 'the sound runs after the first touch', await audio());
  await browser.close();

  // Second visit: the store came back from IndexedDB; stamina spent just before the browser closes.
  ({ browser, page } = await openGame());
  const again = await waitForState(page, 'the title screen', sceneIs('WelcometoGame'));
  check(again.guide === false, 'the save kept the first visit across a browser restart', again);
  await remoteKeys(page);
  const spent = await startLevelOne(page);
  check(stamina(spent) === 25, 'level 1 costs 5 of a new save\'s 30 stamina', stamina(spent));
  await pause(100);
  await browser.close();

  // Third visit: the stamina written 0.1 s before closing is there; level 1 is won with touches.
  ({ browser, page } = await openGame());
  const kept = await startLevelOne(page);
  check(stamina(kept) === 20, 'a write 0.1 s before the browser closed survived', stamina(kept));
  const battleStart = Date.now();
  const frames0 = await page.evaluate(() => Module._kelvane_frames());
  const script = readFileSync(join(here, '../../tests/fixtures/game/scripts/battle1_touches.txt'), 'utf8')
    .split('\n').filter((line) => /^\d/.test(line)).map((line) => line.split(/\s+/));
  // The script's touches, each gesture at its time from the battle's start (down, move, up).
  for (let i = 0; i < script.length; ++i) {
    const [at, kind, x, y] = script[i];
    if (kind !== 'touch-down') continue;
    await pause(Math.max(0, battleStart + 1000 * Number(at) - Date.now()));
    const isDrag = script[i + 1] && script[i + 1][1] === 'touch-move';
    await (isDrag ? drag : tap)(page, Number(x), Number(y));
  }
  await shot(page, '2-battle');
  const won = await waitForState(page, 'the win', (s) => s.isLevelWon === true, 150000);
  const seconds = (Date.now() - battleStart) / 1000;
  await shot(page, '3-won');
  const frames = (await page.evaluate(() => Module._kelvane_frames())) - frames0;
  check(won.crystalHp > 0 && won.enemiesAlive === 0, 'level 1 won by touches', { clock: won.clock, crystalHp: won.crystalHp });
  console.log(`frame rate during the battle: ${(frames / seconds).toFixed(1)} fps (${frames} frames in ${seconds.toFixed(1)} s, ` +
    `${phone.width}x${phone.height} at ${phone.deviceScaleFactor}x)`);

  // The cloud: an account registered and logged in through the page's form, on the page's origin.
  await page.tap('#cloud-button');
  await page.type('#account', 'browser-player');
  await page.type('#password', 'a long enough secret');
  await page.tap('#register');
  await page.tap('#cloud button[type=submit]');
  const login = await waitForState(page, 'the login', (s) => s.login === 'logged in' || s.login === 'failed');
  check(login.login === 'logged in', 'the cloud login on the same origin', login.login);
  await page.waitForFunction(() => !/Logging in/.test(document.getElementById('cloud-status').textContent),
    { timeout: 5000 });
  const note = await page.$eval('#cloud-status', (e) => e.textContent);
  await shot(page, '4-cloud');
  check(/Logged in/.test(note), 'the page says the player is logged in', note);
  await browser.close();

  // Fourth visit: a second account registered in the game's own account panel, typed on the canvas
  // (a name without "-": the browser driver sends that key as the keypad's, which SDL keeps from typing).
  ({ browser, page } = await openGame());
  await waitForState(page, 'the title screen', sceneIs('WelcometoGame'));
  await pause(1500);
  await tap(page, 50, 890);  // the account button
  await pause(1000);
  await page.keyboard.type('panel.player', { delay: 20 });
  await page.keyboard.press('Enter');  // on to the password
  await page.keyboard.type('another long secret', { delay: 20 });
  await page.keyboard.press('Enter');  // on to Log in
  await pause(300);
  await page.keyboard.press('ArrowRight');  // Register
  await pause(300);
  await page.keyboard.press('Enter');
  const typed = await waitForState(page, 'the registration from the game\'s panel', (s) => s.loggedIn === true);
  await shot(page, '5-panel-login');
  check(typed.account === 'panel.player', 'an account typed on the canvas is registered and logged in', typed.account);
  await browser.close();
}

main().then(() => rmSync(profile, { recursive: true, force: true }), async (error) => {
  console.error('not ok -', error.message);
  if (open) await open.close().catch(() => {});
  rmSync(profile, { recursive: true, force: true });
  process.exit(1);
});
