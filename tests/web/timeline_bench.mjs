// A timeline move on a slowed processor: the picture, the insight view and the graphs open,
// the forces, the circle of curvature and the Foucault start on, in a 1080 x 1080 window.
// A move costs its key's handler (the core draws the sample on every picture) and the next
// display frame's paint of what changed; the median of each and of their sum. By hand, not a
// test:
//
//   node tests/web/timeline_bench.mjs [--rate 6] [--moves 200]
// (KENTRIKH_WEB_PAGE, CHROMIUM as for the tests.)
import {join, resolve} from 'node:path';
import {parseArgs} from 'node:util';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {launchBrowser} from './browser.mjs';

const {values: options} = parseArgs({options: {
    rate: {type: 'string', default: '6'},
    moves: {type: 'string', default: '200'},
}});
const root = fileURLToPath(new URL('../..', import.meta.url));
const ScreenHeight = 1080;
const CaptionHeight = 22;

const browser = await launchBrowser();
const context = await browser.newContext(
    {viewport: {width: ScreenHeight + 420, height: ScreenHeight + CaptionHeight}});
const page = await context.newPage();
// The time each of the page's display frames takes (its callback is named frame): the one
// after a move paints it.
await page.addInitScript(() => {
    window.benchFrames = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((now) => {
        const started = performance.now();
        callback(now);
        if (callback.name === 'frame')
            window.benchFrames.push(performance.now() - started);
    });
});
await page.goto(pathToFileURL(resolve(process.env.KENTRIKH_WEB_PAGE
    ?? join(root, 'build-web/web/kentrikh.html'))).href
    + '?forces&curvature&foucault&graphs=energy,angular_momentum,r&run');
await page.waitForSelector('dialog[open]');
await page.click('#message-ok');
await page.evaluate(() => window.kentrikh.ready);
const cdp = await context.newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(options.rate)});
const costs = await page.evaluate(async (moves) => {
    const picture = document.getElementById('picture');
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    const handler = [];
    const paint = [];
    for (let i = 0; i < moves; ++i) {
        await frame();
        const started = performance.now();
        picture.dispatchEvent(new KeyboardEvent('keydown',
            {key: i % 100 < 50 ? 'ArrowLeft' : 'ArrowRight', bubbles: true}));
        handler.push(performance.now() - started);
        const painted = window.benchFrames.length;
        await frame();
        await frame();
        paint.push(window.benchFrames[painted]);
    }
    return {handler, paint};
}, Number(options.moves));
await browser.close();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const total = costs.handler.map((ms, i) => ms + costs.paint[i]);
console.log(`CPU slowdown ${options.rate}x, ${options.moves} moves: median ${
    median(total).toFixed(2)} ms a move (its key ${median(costs.handler).toFixed(2)} ms, `
    + `its paint ${median(costs.paint).toFixed(2)} ms)`);
