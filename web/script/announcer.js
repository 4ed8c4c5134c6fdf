// What a reader hears: at most one announcement a second, the latest one winning.
function createAnnouncer(element) {
    let lastAnnounced = 0;
    let pending = null;
    return function announce(text) {
        const wait = lastAnnounced + 1000 - performance.now();
        if (pending !== null)
            clearTimeout(pending);
        pending = setTimeout(() => {
            pending = null;
            lastAnnounced = performance.now();
            element.textContent = text;
        }, Math.max(0, wait));
    };
}
