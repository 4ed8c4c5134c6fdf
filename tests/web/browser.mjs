// Debian's Chromium, headless, as every test and bench of the page launches it: root has no
// sandbox, and the machine has no network for the browser's own traffic.
import {chromium} from 'playwright-core';

export function launchBrowser() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
}
