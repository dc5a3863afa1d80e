// Firefox for the page's end-to-end test: puppeteer-core drives it over its
// own WebDriver BiDi (Debian has no geckodriver). Reads one JSON request a
// line on standard input and answers each with one JSON line,
// {"value": ...} or {"error": "..."}, in order.
'use strict';

const path = require('path');
const readline = require('readline');

const puppeteer = require(path.join(process.env.GESCHENK_PUPPETEER_MODULES, 'puppeteer-core'));

const TIMEOUT = 60000;

let browser = null;
let page = null;
// The page that opened another from its script.
let first = null;

const operations = {
  async launch({language, profile, width, height, prefs}) {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: false,
      userDataDir: profile,
      defaultViewport: null,
      // A blank first tab would keep the keyboard in its address bar, and
      // the pages opened in it after would not get it.
      args: [`--width=${width}`, `--height=${height}`, 'data:text/html,'],
      env: process.env,
      protocolTimeout: TIMEOUT,
      extraPrefsFirefox: {
        'intl.accept_languages': language,
        'intl.locale.requested': language,
        // A page opened by a test's script counts as opened by the user.
        'dom.disable_open_during_load': false,
        // As for a user: a script may close only a window a script opened.
        'dom.allow_scripts_to_close_windows': false,
        // The caller's own, such as a feature switched off.
        ...prefs,
      },
    });
    [page] = await browser.pages();
    page.setDefaultTimeout(TIMEOUT);
  },
  async open({url}) {
    await page.goto(url, {waitUntil: 'load'});
  },
  async script({body, arguments: values}) {
    // Runs in the page's own realm, as WebDriver's scripts do, past its CSP.
    return await page.evaluate(`(function () { ${body}\n}).apply(null, ${JSON.stringify(values)})`);
  },
  async click({x, y}) {
    await page.mouse.click(x, y);
  },
  async key({held, key}) {
    for (const name of held) await page.keyboard.down(name);
    await page.keyboard.press(key);
    for (const name of [...held].reverse()) await page.keyboard.up(name);
  },
  async type({text}) {
    await page.keyboard.type(text);
  },
  async wheel({x, y, pixels}) {
    await page.mouse.move(x, y);
    await page.mouse.wheel({deltaY: pixels});
  },
  async screenshot({path: file}) {
    await page.screenshot({path: file});
  },
  async workers() {
    return page.workers().length;
  },
  async windows() {
    return (await browser.pages()).length;
  },
  async openWindow({url}) {
    const opened = new Promise((resolve) => page.once('popup', resolve));
    first = page;
    await page.evaluate((address) => void window.open(address), url);
    page = await opened;
    page.setDefaultTimeout(TIMEOUT);
    await page.waitForFunction(() => document.readyState === 'complete');
  },
  async switchToFirst() {
    page = first;
    await page.bringToFront();
  },
  async quit() {
    if (browser) await browser.close();
    browser = null;
  },
};

async function main() {
  const lines = readline.createInterface({input: process.stdin, crlfDelay: Infinity});
  for await (const line of lines) {
    const request = JSON.parse(line);
    let answer;
    try {
      const value = await operations[request.operation](request);
      answer = {value: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.stack ? error.stack : error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  if (browser) await browser.close();
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack ? error.stack : error) + '\n');
  process.exit(1);
});
