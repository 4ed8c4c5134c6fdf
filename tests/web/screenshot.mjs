// The user's guide's picture of the page: a whole run with the force arrows and the circle of
// curvature, and its curvature graph moved beside the window, in headless Chromium.
//   node tests/web/screenshot.mjs build-web/web/kentrikh.html docs/web.png [QUERY]
// QUERY, e.g. '?lang=el', is the link's setting.
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from './browser.mjs';

const [page_, output, query = ''] = process.argv.slice(2);
const browser = await launchBrowser();
const page = await browser.newPage({viewport: {width: 1120, height: 720}});
await page.goto(pathToFileURL(resolve(page_)).href + query);
await page.evaluate(() => window.kentrikh.ready);
await page.evaluate(() => { window.kentrikh.manualTicks = true; });
await page.click('#MERIKESDYN');
await page.click('#KAMPYLOTHTA');
await page.click('#Command1');
await page.click('#message-ok');
await page.waitForFunction(() => !window.kentrikh.busy());
await page.evaluate(() => window.kentrikh.run());
await page.click('#Command5');
for (let i = 0; i < 3; ++i)
    await page.click('dialog[open] #message-ok');
await page.waitForFunction(() => !window.kentrikh.busy());
await page.mouse.move(60, 11);
await page.mouse.down();
await page.mouse.move(760, 200, {steps: 4});
await page.mouse.up();
await page.screenshot({path: output});
await browser.close();
