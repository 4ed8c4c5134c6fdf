// A whole run in real time (1000 samples at the timer's interval) on a slowed processor: how
// long it lasts from the timer's start to the frame in which it stops, how many frames
// painted the picture meanwhile, and that every sample was recorded. By hand, not a test:
//
//   node tests/web/realtime_bench.mjs [--rate 6] [--runs 5] [--phone] [--served]
//       [--speed 1|1/4|1/16] [--graphs] [--at-once] [PAGE...]
// --rate is Chromium's CPU slowdown (DevTools' Emulation.setCPUThrottlingRate), --phone a
// 390 x 844 touch screen at 3 device pixels a pixel instead of a 1000 x 622 window, --served
// the page of build-web/web/site through tests/web/serve.mjs instead of kentrikh.html from
// disk (KENTRIKH_WEB_PAGE, CHROMIUM as for the tests); --speed the animation's speed (the
// interval 1, 4 or 16 ms), --graphs with the graphs shown. START is pressed a second after the
// page has started, as a person would find it, on the slowed processor; --at-once presses it
// as soon as the page has started. Pages given by name (one-file pages, another build's say)
// take turns run by run, so that each meets the machine's changing load alike.
import {join, resolve} from 'node:path';
import {parseArgs} from 'node:util';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {BenchScreens, launchBrowser} from './browser.mjs';
import {serve} from './serve.mjs';

const {values: options, positionals} = parseArgs({allowPositionals: true, options: {
    rate: {type: 'string', default: '6'},
    runs: {type: 'string', default: '5'},
    phone: {type: 'boolean', default: false},
    served: {type: 'boolean', default: false},
    speed: {type: 'string', default: '1'},
    graphs: {type: 'boolean', default: false},
    'at-once': {type: 'boolean', default: false},
}});
const root = fileURLToPath(new URL('../..', import.meta.url));
const Samples = 1000;
const IntervalMs = {'1': 1, '1/4': 4, '1/16': 16}[options.speed];
const query = `?speed=${options.speed}${options.graphs ? '&graphs=energy,angular_momentum,r' : ''}`;

const server = options.served ? await serve(join(root, 'build-web/web/site')) : null;
const pages = positionals.length > 0 ? positionals.map((page) => pathToFileURL(resolve(page)).href)
    : [server ? server.url : pathToFileURL(resolve(process.env.KENTRIKH_WEB_PAGE
        ?? join(root, 'build-web/web/kentrikh.html'))).href];
const browser = await launchBrowser();

async function oneRun(address) {
    const context = await browser.newContext(BenchScreens[options.phone ? 'phone' : 'window']);
    const page = await context.newPage();
    // Every picture the page puts on the main canvas, with the time: once a task, which may
    // send the picture in several pieces.
    await page.addInitScript(() => {
        window.benchPaints = [];
        let painting = false;
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (this.canvas.id === 'picture' && !painting) {
                painting = true;
                queueMicrotask(() => {
                    painting = false;
                });
                window.benchPaints.push(performance.now());
            }
            return put.apply(this, args);
        };
    });
    await page.goto(address + query);
    await page.evaluate(() => window.kentrikh.ready);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(options.rate)});
    if (!options['at-once']) {
        await page.waitForFunction(() => window.kentrikh.linkApplied, null, {polling: 100});
        await page.waitForTimeout(1000);
    }
    await page.click('#Command1');
    // START's message box, then the run, looked at every 100 ms (Playwright's own polling
    // runs a script every frame, which would slow the run).
    const ended = page.evaluate(() => new Promise((resolve) => {
        const check = () => (window.kentrikh.lastRunMs !== null ? resolve()
            : setTimeout(check, 100));
        check();
    }));
    await page.click('#message-ok');
    await ended;
    const result = await page.evaluate(() => {
        const csv = window.kentrikh.csv().trimEnd().split('\n').slice(1);
        return {ms: window.kentrikh.lastRunMs, paints: window.benchPaints,
            samples: csv.map((line) => Number(line.split(',')[0]))};
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    await context.close();
    // The samples 0 (the start) to 1000, each once, in order.
    const complete = result.samples.length === Samples + 1
        && result.samples.every((sample, i) => sample === i);
    // The paints of the run: from the first after the timer started to the last.
    const end = result.paints.at(-1);
    const during = result.paints.filter((t) => t >= end - result.ms);
    return {ms: result.ms, complete, frames: during.length};
}

const runs = pages.map(() => []);
for (let i = 0; i < Number(options.runs); ++i) {
    for (const [page, address] of pages.entries()) {
        const run = await oneRun(address);
        runs[page].push(run);
        const over = 100 * (run.ms / (Samples * IntervalMs) - 1);
        console.log(`${pages.length > 1 ? `page ${page + 1}, ` : ''}run ${i + 1}: `
            + `${run.ms.toFixed(0)} ms (${over.toFixed(1)} % over ${Samples} intervals), `
            + `${run.frames} frames painted, ${
                run.complete ? 'every sample recorded' : 'SAMPLES MISSING'}`);
    }
}
await browser.close();
await server?.close();
const ms = (value) => value.toFixed(0);
for (const [page, address] of pages.entries()) {
    const sorted = runs[page].map((r) => r.ms).sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    console.log(`${pages.length > 1 ? `${address}: ` : ''}CPU slowdown ${options.rate}x, `
        + `${options.phone ? 'phone' : 'window'}, ${options.served ? 'served' : 'from disk'}, `
        + `speed ${options.speed}${options.graphs ? ', graphs shown' : ''}: median ${
            ms(median)} ms (${ms(sorted[0])}-${ms(sorted.at(-1))} ms), `
        + `frames painted ${runs[page].map((r) => r.frames).join(', ')}`);
}
process.exitCode = runs.flat().every((r) => r.complete) ? 0 : 1;
