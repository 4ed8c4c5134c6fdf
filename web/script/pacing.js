// The run in real time, and no display frame at all while nothing moves: a frame is asked
// for when a call may have left something to paint, and each frame asks for the next only
// while the timer runs. Each display frame steps the ticks that fell due and paints the
// pictures. Where the ticks take long to step (a slow processor, or code the browser has not
// optimised yet), they step TickBudgetMs at a time, in tasks of their own until none is
// waiting, and no frame paints meanwhile. Painting costs more than stepping: while the timer
// runs, a frame paints once the time since the last paint is PaintCostShare times what that
// paint cost, from the copy of the pixels until the page could take input again. Where
// painting is cheap, every frame paints; where it is not, fewer do, and a run still lasts
// its 1000 intervals, each of its ticks stepped. Where the processor cannot step the ticks
// as fast as they fall due, a frame paints anyway once MaxPaintGapMs, or twice what the last
// paint cost where that is more, have gone by since it: the run then ends a little later,
// rather than its picture standing still until the end, and painting still leaves the ticks
// half of the time.
// afterTicks hears of every time ticks were stepped.
function createPacing(bridge, announce, beforeFrame, runChanged, afterTicks) {
    const {tr} = bridge;
    const TickBudgetMs = 12;
    const PaintCostShare = 1;
    const MaxPaintGapMs = 125;
    // For tests: the ticks stepped only when asked for, not by the display frames.
    let manualTicks = false;
    let runStartedAt = null;
    let lastRunMs = null;
    const moreTicks = new MessageChannel();
    let moreTicksPosted = false;
    const afterPaint = new MessageChannel();
    let paintStartedAt = -Infinity;
    let paintCost = 0;
    let frameAsked = false;

    // The wall time of a run: from the moment the timer starts (START's handler has
    // returned, its message box closed) to the display frame in which it stops; both are
    // said, and told to runChanged.
    function watchRun() {
        const running = bridge.timerRunning();
        if (running && runStartedAt === null) {
            runStartedAt = performance.now();
            announce(tr('page', 'The run started.'));
            runChanged(true);
        } else if (!running && runStartedAt !== null) {
            lastRunMs = performance.now() - runStartedAt;
            runStartedAt = null;
            announce(bridge.stopText());
            runChanged(false);
        }
    }

    // Steps ticks that fell due; returns whether some are still waiting.
    function advance() {
        if (manualTicks)
            return false;
        return bridge.unlessBusy(() => {
            const waiting = bridge.advance(performance.now(), TickBudgetMs) > 0;
            afterTicks();
            if (waiting && !moreTicksPosted) {
                moreTicksPosted = true;
                moreTicks.port2.postMessage(null);
            }
            return waiting;
        }, false);
    }

    moreTicks.port1.onmessage = () => {
        moreTicksPosted = false;
        advance();
    };
    afterPaint.port1.onmessage = () => {
        paintCost = performance.now() - paintStartedAt;
        advance();
    };

    function frame() {
        frameAsked = false;
        if (manualTicks) {
            // What the calls that do not paint themselves left, a timeline move say.
            bridge.unlessBusy(() => bridge.flush());
            return;
        }
        // While a handler runs, its end asks for the frame that paints what it left.
        bridge.unlessBusy(() => {
            beforeFrame();
            const now = performance.now();
            const waiting = advance();
            const running = bridge.timerRunning();
            const sincePaint = now - paintStartedAt;
            if (!running || (!waiting && sincePaint >= PaintCostShare * paintCost)
                || sincePaint >= Math.max(MaxPaintGapMs, 2 * paintCost)) {
                const started = performance.now();
                if (bridge.flush()) {
                    paintStartedAt = started;
                    afterPaint.port2.postMessage(null);
                }
            }
            watchRun();
            if (running) {
                frameAsked = true;
                requestAnimationFrame(frame);
            }
        });
    }

    function paintDue() {
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(frame);
        }
    }

    // On a phone the insight view and the graphs are drawn only while in view (see their
    // follow): coming into view, they are drawn by the next frame.
    function watchInView(elements) {
        const observer = new IntersectionObserver(paintDue);
        for (const element of elements)
            observer.observe(element);
    }

    return {
        paintDue,
        watchInView,
        watchRun,
        lastRunMs: () => lastRunMs,
        manualTicks: () => manualTicks,
        setManualTicks: (on) => {
            manualTicks = on;
            paintDue();
        },
    };
}
