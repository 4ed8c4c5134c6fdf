// A page's first run stepped without display frames, a hundred ticks at a time: how long each
// hundred takes from the first sample on, which shows what the browser's compiling costs a run
// early on. By hand, not a test:
//
//   node tests/web/tick_bench.mjs [--rate 1] [--rounds 4] [--wait 1500] [--window] PAGE...
// --rate is Chromium's CPU slowdown, --wait the milliseconds from the page's start to START,
// --window a 1000 x 622 window instead of a 390 x 844 phone at three device pixels a pixel.
// The pages take turns, round by round.
import {resolve} from 'node:path';
import {parseArgs} from 'node:util';
import {pathToFileURL} from 'node:url';
import {BenchScreens, launchBrowser} from './browser.mjs';

const {values: options, positionals: pages} = parseArgs({allowPositionals: true, options: {
    rate: {type: 'string', default: '1'},
    rounds: {type: 'string', default: '4'},
    wait: {type: 'string', default: '1500'},
    window: {type: 'boolean', default: false},
}});
const browser = await launchBrowser();
for (let round = 0; round < Number(options.rounds); ++round) {
    for (const file of pages) {
        const context = await browser.newContext(
            BenchScreens[options.window ? 'window' : 'phone']);
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(options.rate)});
        await page.goto(pathToFileURL(resolve(file)).href);
        await page.waitForFunction(() => window.kentrikh?.linkApplied, null, {polling: 100});
        await page.waitForTimeout(Number(options.wait));
        await page.evaluate(() => {
            window.kentrikh.manualTicks = true;
        });
        await page.click('#Command1');
        await page.click('#message-ok');
        await page.waitForFunction(() => !window.kentrikh.busy(), null, {polling: 100});
        const hundreds = await page.evaluate(async () => {
            const times = [];
            for (let i = 0; i < 10; ++i) {
                const start = performance.now();
                await window.kentrikh.tick(100);
                times.push(performance.now() - start);
            }
            return times;
        });
        const total = hundreds.reduce((sum, ms) => sum + ms, 0);
        console.log(`${file}: ${hundreds.map((ms) => ms.toFixed(1)).join(' ')} ms, `
            + `${total.toFixed(1)} ms in all`);
        await context.close();
    }
}
await browser.close();
