// The web page's side of the program: a shell around the main window's controller that the
// page's script drives through the C functions below. The script forwards the user's events,
// and the shell answers through the page's callbacks: a label's caption, a box's state, a
// message box, the curvature panel, the pixels that changed on a picture, the texts of the
// insight view and of the graphs, and the timeline.
//
// Message boxes hold the handler that opened them until OK is pressed: the module sleeps
// (Asyncify) while the page shows the dialog, and the page makes no other call meanwhile.

#include "controller/descriptions.h"
#include "controller/main_controller.h"
#include "controller/quantities_csv.h"
#include "controller/track_csv.h"
#include "controls/number_text.h"
#include "controls/settings.h"
#include "controls/tick_schedule.h"
#include "curvature/graph_drawing.h"
#include "insight/insight_view.h"
#include "motion/reset.h"
#include "motion/step.h"
#include "scene/probe.h"
#include "scene/step_scene.h"
#include "text/catalogue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The page's callbacks, given to the module when it is created. Their bodies are JavaScript.
// clang-format off
EM_ASYNC_JS(void, pageShowMessage, (const char *text), {
    await Module.showMessage(UTF8ToString(text));
});
EM_JS(void, pageLabelChanged, (int label, const char *text), {
    Module.labelChanged(label, UTF8ToString(text));
});
EM_JS(void, pageBoxChanged, (int box, int checked), {
    Module.boxChanged(box, checked !== 0);
});
EM_JS(void, pageShowGraph, (int outerSide), {
    Module.showGraph(outerSide);
});
// A picture's RGBA pixels (width x height device pixels, shown as cssWidth x cssHeight
// pixels of the page) and the area of them that changed.
EM_JS(void, pagePaint, (int picture, const std::uint8_t *rgba, int width, int height,
                        int cssWidth, int cssHeight, int x, int y, int changedWidth,
                        int changedHeight), {
    Module.paint(picture, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
        cssWidth, cssHeight, x, y, changedWidth, changedHeight);
});
EM_JS(void, pageCaptionsChanged, (), {
    Module.captionsChanged();
});
EM_JS(void, pageInsightTexts, (const char *caption, const char *readouts), {
    Module.insightTexts(UTF8ToString(caption), UTF8ToString(readouts));
});
// The curvature graph in words, once it is drawn.
EM_JS(void, pageGraphDescribed, (const char *description), {
    Module.graphDescribed(UTF8ToString(description));
});
EM_JS(void, pageGraphsTexts, (const char *legend, const char *description), {
    Module.graphsTexts(UTF8ToString(legend), UTF8ToString(description));
});
// The timeline: whether a whole run is recorded, the sample shown (0: the run as it ended)
// and its caption.
EM_JS(void, pageTimeline, (int open, int sample, const char *caption), {
    Module.timelineChanged(open !== 0, sample, UTF8ToString(caption));
});
// clang-format on

namespace kentrikh {
namespace {

static_assert(std::endian::native == std::endian::little);

constexpr double TwipsPerPixel = 15;

enum Picture {
    MainPicture = 0,
    GraphPicture = 1,
    OrbitPicture = 2,
    MapPicture = 3,
    GraphsPicture = 4
};

int pixelsOf(double twips)
{
    return roundedPixels(twips / TwipsPerPixel);
}

TickSchedule::Clock::time_point clockAt(double milliseconds)
{
    return TickSchedule::Clock::time_point(
        std::chrono::duration_cast<TickSchedule::Clock::duration>(
            std::chrono::duration<double, std::milli>(milliseconds)));
}

// A picture as the page shows it: the surface's pixels copied as RGBA where they changed.
class PagePicture
{
public:
    PagePicture(Picture id, std::unique_ptr<BufferSurface> surface)
        : m_id(id)
        , m_surface(std::move(surface))
    {
        watch(*m_surface);
    }

    // A picture another owns: the main window's belongs to the controller, whose factory
    // hands each new one to watch().
    explicit PagePicture(Picture id)
        : m_id(id)
    {
    }

    void watch(BufferSurface &surface)
    {
        m_watched = &surface;
        surface.onChange([this](const PixelRect &area) { changed(area); });
        m_whole = true;
    }

    BufferSurface &surface() { return *m_surface; }

    // Sends what changed since the last flush to the page; returns whether anything did.
    bool flush()
    {
        if (!m_watched)
            return false;
        const PixelSize size = m_watched->deviceSize();
        if (size.width != m_width || size.height != m_height) {
            m_width = size.width;
            m_height = size.height;
            m_rgba.assign(std::size_t(m_width) * std::size_t(m_height), 0);
            m_sent.assign(m_rgba.size(), 0);
            m_whole = true;
        }
        raster::ChangedBoxes boxes = m_dirty;
        if (m_whole) {
            boxes.clear();
            boxes.add({0, 0, m_width - 1, m_height - 1});
        }
        m_dirty.clear();
        m_whole = false;
        bool sent = false;
        for (const raster::Bounds &box : boxes.boxes())
            sent |= send(std::max(box.left, 0), std::max(box.top, 0),
                std::min(box.right + 1, m_width), std::min(box.bottom + 1, m_height));
        return sent;
    }

private:
    // Rows sent together: fewer calls into the page than rows, a box per band that a curve
    // across the picture keeps narrow.
    static constexpr int BandRows = 32;

    // Sends what changed of columns left to right - 1 of rows top to bottom - 1.
    bool send(int left, int top, int right, int bottom)
    {
        if (left >= right || top >= bottom)
            return false;
        // Only what differs from what the page holds is sent, band by band: a picture drawn
        // again (a timeline move paints its overlay back) mostly repeats itself, what changed
        // is a few thin curves, and the browser's work follows the area it is given.
        const std::uint32_t *pixels = m_watched->constPixels();
        const int stride = m_watched->stride();
        bool sent = false;
        for (int bandTop = top; bandTop < bottom; bandTop += BandRows) {
            const int bandBottom = std::min(bandTop + BandRows, bottom);
            int changedLeft = right;
            int changedRight = left;
            int changedTop = bandBottom;
            int changedBottom = bandTop;
            for (int row = bandTop; row < bandBottom; ++row) {
                const auto [first, last]
                    = takeRow(pixels + std::size_t(row) * std::size_t(stride), row, left, right);
                if (last >= first) {
                    changedLeft = std::min(changedLeft, first);
                    changedRight = std::max(changedRight, last + 1);
                    changedTop = std::min(changedTop, row);
                    changedBottom = row + 1;
                }
            }
            if (changedLeft >= changedRight)
                continue;
            pagePaint(m_id, reinterpret_cast<const std::uint8_t *>(m_rgba.data()), m_width,
                m_height, m_watched->size().width, m_watched->size().height, changedLeft,
                changedTop, changedRight - changedLeft, changedBottom - changedTop);
            sent = true;
        }
        return sent;
    }

    // Takes the row's columns left to right - 1 from the surface into what is sent, as
    // 0x..RRGGBB words to the bytes R, G, B, 255 (one word a pixel, which WebAssembly stores
    // least significant byte first); returns the first and last column that changed (first >
    // last: none). Compared four words at a time with what was sent last.
    std::pair<int, int> takeRow(const std::uint32_t *from, int row, int left, int right)
    {
        std::uint32_t *sent = m_sent.data() + std::size_t(row) * std::size_t(m_width);
        std::uint32_t *to = m_rgba.data() + std::size_t(row) * std::size_t(m_width);
        int first = right;
        int last = left - 1;
        const auto take = [&](int column) {
            const std::uint32_t word = from[column];
            if (word == sent[column])
                return;
            sent[column] = word;
            to[column]
                = 0xff000000u | ((word & 0xff) << 16) | (word & 0xff00) | ((word >> 16) & 0xff);
            first = std::min(first, column);
            last = column;
        };
        int column = left;
        const auto pairDiffers = [&](int at) {
            std::uint64_t now;
            std::uint64_t before;
            std::memcpy(&now, from + at, sizeof now);
            std::memcpy(&before, sent + at, sizeof before);
            return now ^ before;
        };
        for (; column + 4 <= right; column += 4) {
            if ((pairDiffers(column) | pairDiffers(column + 2)) != 0) {
                for (int i = 0; i < 4; ++i)
                    take(column + i);
            }
        }
        for (; column < right; ++column)
            take(column);
        return {first, last};
    }

    // The area is in device-independent pixels; the buffer in device pixels.
    void changed(const PixelRect &area)
    {
        if (area.isEmpty() || !m_watched)
            return;
        const double ratio = m_watched->devicePixelRatio();
        m_dirty.add({int(std::floor(area.x * ratio)), int(std::floor(area.y * ratio)),
            int(std::ceil((area.x + area.width) * ratio)) - 1,
            int(std::ceil((area.y + area.height) * ratio)) - 1});
    }

    Picture m_id;
    std::unique_ptr<BufferSurface> m_surface;
    BufferSurface *m_watched = nullptr;
    raster::ChangedBoxes m_dirty;
    // The surface's words as last sent, to pass over the rows that are the same quickly.
    std::vector<std::uint32_t> m_sent;
    bool m_whole = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_rgba;
};

// The animation timer. The page's display frames deliver its ticks, each frame standing for
// the ticks that fell due since the last one (see TickSchedule); where they take long to
// step, the rest step in tasks of their own before the next frame.
class PageTimer : public Timer
{
public:
    void setEnabled(bool enabled) override
    {
        if (enabled != m_enabled) {
            m_enabled = enabled;
            restartSchedule();
        }
    }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override
    {
        milliseconds = std::max(milliseconds, 0);
        if (milliseconds != m_interval) {
            m_interval = milliseconds;
            restartSchedule();
        }
    }
    int interval() const override { return m_interval; }
    void restartSchedule() override
    {
        const double now = emscripten_get_now();
        m_schedule.restart(clockAt(now));
        m_askedAt = now;
        m_waiting = 0;
    }

    bool ticking() const { return m_enabled && m_interval > 0; }

    // The ticks that fell due by now and have not stepped yet: what the schedule makes up,
    // asked at most once an interval (each time it is asked stands for a tick at least),
    // added to those still waiting. At most MaxWaiting wait: after a long stall the run goes
    // on as fast as the page can step it, not racing to catch up.
    static constexpr int MaxWaiting = 2 * TickSchedule::MaxTicksPerEvent;
    int waitingAt(double now)
    {
        if (now - m_askedAt >= m_interval) {
            m_askedAt = now;
            m_waiting = std::min(m_waiting
                    + m_schedule.ticksFor(clockAt(now), std::chrono::milliseconds(m_interval)),
                MaxWaiting);
        }
        return m_waiting;
    }
    int waiting() const { return m_waiting; }
    void takeTick() { m_waiting = std::max(m_waiting - 1, 0); }

private:
    bool m_enabled = false;
    int m_interval = 0;
    TickSchedule m_schedule;
    double m_askedAt = 0;
    int m_waiting = 0;
};

// A default run with every option on that nobody sees, stepped and drawn a slice at a time
// after start-up on pictures the size of the page's. The browser first compiles the module
// for a quick start, and compiles a function again for speed only once it has run a while,
// in the background: without this, the first run of a page stepped its first few hundred
// samples at about half the speed, and a slow device then had no time left to paint.
class WarmUp
{
public:
    static constexpr int Samples = 300;

    WarmUp(const UserScale &scale, PixelSize size, double devicePixelRatio)
        : m_surface(size, TwipsPerPixel, devicePixelRatio)
        , m_insight(std::make_unique<BufferSurface>(
                        PixelSize {InsightView::OrbitSide, InsightView::OrbitSide}, TwipsPerPixel,
                        devicePixelRatio),
              std::make_unique<BufferSurface>(
                  PixelSize {InsightView::MapSide, InsightView::MapSide}, TwipsPerPixel,
                  devicePixelRatio),
              ".")
    {
        initialiseSimulation(m_sim, m_bars);
        m_sim.switches.ShowForces = true;
        m_sim.switches.CurvatureCircle = true;
        m_surface.scale(scale.left, scale.top, scale.left + scale.width, scale.top + scale.height);
        m_insight.redraw(m_sim, m_bars, 0);
    }

    // Up to count more samples; returns whether there are more to take.
    bool step(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (m_sim.state.SampleIndex >= Samples)
                return false;
            const StepResult result = StepMotion(m_sim);
            if (result.outcome != StepOutcome::Sample)
                return false;
            DrawStepScene(m_surface, m_sim, result.sample, m_bars.MAGNHTIO);
            m_insight.addSample(m_sim, result.sample.k);
        }
        return true;
    }

private:
    const SliderValues m_bars;
    Simulation m_sim;
    BufferSurface m_surface;
    InsightView m_insight;
};

class WebShell : public ControllerShell
{
public:
    // The pictures have devicePixelRatio device pixels to each pixel of the page, so that
    // lines stay sharp on high-density screens.
    WebShell(int screenHeight, double devicePixelRatio)
        : m_devicePixelRatio(devicePixelRatio)
        , m_controller(*this, m_timer, [this](PixelSize size, double twipsPerPixel) {
            auto surface = std::make_unique<BufferSurface>(size, twipsPerPixel, m_devicePixelRatio);
            m_main.watch(*surface);
            return surface;
        })
    {
        m_controller.Main({screenHeight, TwipsPerPixel, {}});
    }

    MainController &controller() { return m_controller; }
    PageTimer &timer() { return m_timer; }

    // The page closed the curvature panel: the next press opens a new one.
    void closeGraph() { m_graphClosed = true; }

    // The insight view on two pictures of the page, or closed; the page has them on the next
    // flush.
    void setInsightOpen(bool open)
    {
        if (!open) {
            m_controller.closeInsight();
            return;
        }
        const auto picture = [this](PagePicture &page, int side) {
            auto surface = std::make_unique<BufferSurface>(
                PixelSize {side, side}, TwipsPerPixel, m_devicePixelRatio);
            page.watch(*surface);
            return surface;
        };
        m_controller.openInsight(
            picture(m_orbit, InsightView::OrbitSide), picture(m_map, InsightView::MapSide));
    }

    // The graphs on a picture of the page, or closed; the page has them on the next flush.
    void setGraphsOpen(bool open)
    {
        if (!open) {
            m_controller.closeGraphs();
            return;
        }
        auto surface = std::make_unique<BufferSurface>(
            PixelSize {GraphsView::Width, GraphsView::Height}, TwipsPerPixel, m_devicePixelRatio);
        m_graphsPicture.watch(*surface);
        m_controller.openGraphs(std::move(surface));
    }

    const std::string &pictureDescription() const { return m_pictureDescription; }

    // Steps the warm-up run up to samples further, begun at the first call; returns whether
    // it goes on. It ends with its samples, at a message box (the page makes no call while
    // one is open, and START's is followed by a run), or once the window's timer runs.
    bool warmUp(int samples)
    {
        if (!m_warmedUp && !m_timer.ticking()) {
            if (!m_warmUp) {
                const BufferSurface &picture = m_controller.surface();
                m_warmUp = std::make_unique<WarmUp>(
                    picture.userScale(), picture.size(), m_devicePixelRatio);
            }
            if (m_warmUp->step(samples))
                return true;
        }
        endWarmUp();
        return false;
    }

    // Sends the changed pixels of the pictures, and the insight view's and the graphs' texts
    // and the timeline where they changed; returns whether any pixels changed.
    bool flush()
    {
        const bool main = m_main.flush();
        const bool graph = m_graph && m_graph->flush();
        const bool graphs = flushGraphs();
        if (m_timelineChanged) {
            m_timelineChanged = false;
            pageTimeline(m_controller.timelineOpen(), m_controller.timelineSample(),
                m_controller.timelineCaption().c_str());
        }
        const InsightView *insight = m_controller.insight();
        if (!insight)
            return main || graph || graphs;
        const bool orbit = m_orbit.flush();
        const bool map = m_map.flush();
        if (m_insightTexts) {
            m_insightTexts = false;
            std::string readouts;
            for (const std::string &line : insight->readouts())
                readouts += line + "\n";
            pageInsightTexts(insight->frameCaption().c_str(), readouts.c_str());
        }
        return main || graph || graphs || orbit || map;
    }

    void showMessage(const std::string &text) override
    {
        endWarmUp();
        // The dialog stands over the pictures as drawn so far.
        flush();
        pageShowMessage(text.c_str());
        // The time the dialog stood open is not made up with ticks afterwards.
        m_timer.restartSchedule();
    }
    void boxChanged(Box box, bool checked) override { pageBoxChanged(int(box), checked); }
    void labelChanged(int label, const std::string &text) override
    {
        pageLabelChanged(label, text.c_str());
    }
    void showCurvatureGraph(double sideTwips, const GraphDrawing &draw) override
    {
        if (!m_graph || m_graphClosed) {
            m_graph = std::make_unique<PagePicture>(GraphPicture,
                std::make_unique<BufferSurface>(
                    PixelSize {pixelsOf(GraphPictureWidthTwips), pixelsOf(GraphPictureHeightTwips)},
                    TwipsPerPixel, m_devicePixelRatio));
            m_graphClosed = false;
        }
        const int side = std::max(1, pixelsOf(sideTwips));
        pageShowGraph(side);
        // The picture takes the panel's outer size and so reaches past its client area.
        BufferSurface &picture = m_graph->surface();
        draw(picture, [&picture, side] { picture.resize({side, side}); });
        flush();
    }
    void curvatureGraphDescribed(const std::string &description) override
    {
        pageGraphDescribed(description.c_str());
    }
    void insightChanged() override { m_insightTexts = true; }
    void captionsChanged() override { pageCaptionsChanged(); }
    void pictureDescribed(const std::string &text) override { m_pictureDescription = text; }
    void timelineChanged() override { m_timelineChanged = true; }
    void graphsChanged() override { m_graphsTexts = true; }
    // Kept until the page takes them after its next ticks; a page that takes none (with no
    // sound to play them on) holds no more than a run's worth.
    void playSound(const std::vector<float> &samples) override
    {
        if (m_sound.size() < std::size_t(MaxSoundSeconds * OrbitSound::SampleRate))
            m_sound.insert(m_sound.end(), samples.begin(), samples.end());
    }
    std::vector<float> &sound() { return m_sound; }

private:
    static constexpr int MaxSoundSeconds = 2;

    void endWarmUp()
    {
        m_warmUp.reset();
        m_warmedUp = true;
    }

    bool flushGraphs()
    {
        const GraphsView *graphs = m_controller.graphs();
        if (!graphs)
            return false;
        const bool painted = m_graphsPicture.flush();
        if (m_graphsTexts) {
            m_graphsTexts = false;
            std::string legend;
            for (const std::string &line : graphs->legend())
                legend += line + "\n";
            pageGraphsTexts(legend.c_str(), graphs->description().c_str());
        }
        return painted;
    }

    double m_devicePixelRatio;
    PageTimer m_timer;
    PagePicture m_main {MainPicture};
    std::unique_ptr<PagePicture> m_graph;
    bool m_graphClosed = false;
    PagePicture m_orbit {OrbitPicture};
    PagePicture m_map {MapPicture};
    bool m_insightTexts = false;
    PagePicture m_graphsPicture {GraphsPicture};
    bool m_graphsTexts = false;
    bool m_timelineChanged = true;
    std::string m_pictureDescription;
    std::unique_ptr<WarmUp> m_warmUp;
    bool m_warmedUp = false;
    std::vector<float> m_sound;
    MainController m_controller;
};

std::unique_ptr<WebShell> shell;

// Hands a text to the page, which reads it before its next call into the module.
const char *toPage(std::string value)
{
    static std::string text;
    text = std::move(value);
    return text.c_str();
}

// JSON text for the page: an object's fields in the order they are added.
class JsonObject
{
public:
    JsonObject &add(std::string_view name, int value)
    {
        return addText(name, std::to_string(value));
    }
    JsonObject &add(std::string_view name, std::string_view text)
    {
        return addText(name, quoted(text));
    }
    JsonObject &add(std::string_view name, const JsonObject &object)
    {
        return addText(name, object.text());
    }
    JsonObject &add(std::string_view name, const std::vector<int> &values)
    {
        std::string array;
        for (const int value : values)
            array += (array.empty() ? "" : ",") + std::to_string(value);
        return addText(name, '[' + array + ']');
    }
    JsonObject &add(std::string_view name, const std::vector<std::string> &texts)
    {
        std::string array;
        for (const std::string &text : texts)
            array += (array.empty() ? "" : ",") + quoted(text);
        return addText(name, '[' + array + ']');
    }
    std::string text() const { return '{' + m_fields + '}'; }

private:
    JsonObject &addText(std::string_view name, const std::string &value)
    {
        if (!m_fields.empty())
            m_fields += ',';
        m_fields += quoted(name) + ':' + value;
        return *this;
    }

    static std::string quoted(std::string_view text)
    {
        std::string json = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char Hex[] = "0123456789abcdef";
                json += "\\u00";
                json += Hex[c >> 4];
                json += Hex[c & 0xf];
            } else {
                json += c;
            }
        }
        return json + '"';
    }

    std::string m_fields;
};

std::vector<int> quantityNumbers(const std::vector<Quantity> &quantities)
{
    std::vector<int> numbers;
    for (const Quantity quantity : quantities)
        numbers.push_back(int(quantity));
    return numbers;
}

JsonObject rectJson(const PixelRect &rect)
{
    return JsonObject()
        .add("x", rect.x)
        .add("y", rect.y)
        .add("width", rect.width)
        .add("height", rect.height);
}

} // namespace
} // namespace kentrikh

using namespace kentrikh;

extern "C" {

// The screen's height in pixels: the window is laid out as a square that high. Ratios below
// 1 (a page zoomed out) draw at 1. The page has the first picture on the next flush.
EMSCRIPTEN_KEEPALIVE void kentrikh_start(int screenHeight, double devicePixelRatio)
{
    shell.reset();
    shell = std::make_unique<WebShell>(screenHeight, std::max(devicePixelRatio, 1.0));
}

// The language of every text from now on, by its code ("en", "el", "default"): the window
// relabelled in place once it exists. Returns whether the code names a language.
EMSCRIPTEN_KEEPALIVE int kentrikh_setLanguage(const char *code)
{
    const std::optional<Language> language = languageNamed(code);
    if (!language)
        return 0;
    setLanguage(*language);
    if (shell)
        shell->controller().relabel();
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_languageName()
{
    return toPage(std::string(languageName(currentLanguage())));
}

// The colours of every picture from now on, by the profile's word ("default", "projector",
// "safe"): the pictures drawn again in them once the window exists. Returns whether the word
// names a profile.
EMSCRIPTEN_KEEPALIVE int kentrikh_setColours(const char *word)
{
    const std::optional<ColourProfile> profile = colourProfileNamed(word);
    if (!profile)
        return 0;
    setColourProfile(*profile);
    if (shell)
        shell->controller().recolour();
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_coloursName()
{
    return toPage(std::string(colourProfileWord(colourProfile())));
}

// The page's own text of source in context, in the current language, its %1 to %9 left for
// the page to fill.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_text(const char *context, const char *source)
{
    return toPage(uiText(context, source));
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_barName(int bar)
{
    return toPage(control(Bar(bar)).accessibleName.text());
}

// What a control does, for screen readers, in the current language; the control by its kind
// ("command", "box", "bar", as kentrikh_controls names them) and its number among its kind.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_controlDescription(const char *kind, int index)
{
    const std::string_view kindName(kind);
    const ControlKind controlKind = kindName == "bar" ? ControlKind::Bar
        : kindName == "box"                           ? ControlKind::Box
                                                      : ControlKind::Command;
    return toPage(control(controlKind, index).description.text());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_mapCaption()
{
    return toPage(InsightView::mapCaption());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_graphCaption()
{
    return toPage(graphWindowCaption());
}

// Sends the pictures' changed pixels to the page. Returns whether any changed.
EMSCRIPTEN_KEEPALIVE int kentrikh_flush()
{
    return shell->flush();
}

// Takes the warm-up run up to samples further; returns whether it goes on.
EMSCRIPTEN_KEEPALIVE int kentrikh_warmUp(int samples)
{
    return shell->warmUp(samples);
}

// The window laid out anew for another screen height; the run goes on. Returns whether the
// layout changed.
EMSCRIPTEN_KEEPALIVE int kentrikh_reframe(int screenHeight)
{
    const bool changed = shell->controller().reframe({screenHeight, TwipsPerPixel, {}});
    shell->flush();
    return changed;
}

// The window's controls as the core's table has them, by their design names in the designed
// focus order: the kind, its number among its kind, its word and place in a link's lists,
// a bar's range, steps, value as designed and label; then the labels. Once the window exists,
// also the client area's size and each control's place on it, in pixels of the client area.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_controls()
{
    const WindowLayout *layout = shell ? &shell->controller().layout() : nullptr;
    const auto placed = [layout](JsonObject fields, const auto &rects, int i) {
        if (layout)
            fields.add("rect", rectJson((layout->*rects)[std::size_t(i)]));
        return fields;
    };
    constexpr const char *Kinds[] = {"command", "box", "bar"};
    JsonObject controls;
    for (const Control &c : Controls) {
        JsonObject fields = JsonObject()
                                .add("kind", Kinds[int(c.kind)])
                                .add("index", c.index)
                                .add("word", c.word)
                                .add("listed", c.listed);
        switch (c.kind) {
        case ControlKind::Command:
            fields = placed(fields, &WindowLayout::commands, c.index);
            break;
        case ControlKind::Box:
            fields = placed(fields, &WindowLayout::boxes, c.index);
            break;
        case ControlKind::Bar:
            fields = placed(fields.add("min", c.range.min)
                                .add("max", c.range.max)
                                .add("smallChange", c.range.smallChange)
                                .add("largeChange", c.range.largeChange)
                                .add("value", c.range.value)
                                .add("label", c.label.number),
                &WindowLayout::bars, c.index);
            break;
        }
        controls.add(c.name, fields);
    }
    for (int i = 0; i < LabelCount; ++i)
        controls.add("Label" + std::to_string(i + 1),
            placed(JsonObject().add("kind", "label").add("index", i), &WindowLayout::labels, i));
    JsonObject window;
    if (layout)
        window.add("client",
            JsonObject().add("width", layout->client.width).add("height", layout->client.height));
    return toPage(window.add("controls", controls).text());
}

// One NAME=VALUE pair of a link read as the command line reads its settings: {"bar": its
// number, "value": the position}, {"box": its number, "on": 1 or 0}, {"run": 1},
// {"sample": k}, {"speed": its number}, {"strips": [quantity numbers]} or {"phase": [across,
// up]}, {"integrator": its number}, {"sound": 1 or 0}, {"colours": the profile's word}; null
// for a pair that sets nothing here.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_linkSetting(const char *name, const char *value)
{
    const auto setting = linkSetting(name, value);
    if (!setting)
        return toPage("null");
    struct Fields
    {
        JsonObject operator()(const BarSetting &bar) const
        {
            return JsonObject().add("bar", int(bar.bar)).add("value", bar.value);
        }
        JsonObject operator()(const BoxSetting &box) const
        {
            return JsonObject().add("box", int(box.box)).add("on", box.on ? 1 : 0);
        }
        JsonObject operator()(RunSetting) const { return JsonObject().add("run", 1); }
        JsonObject operator()(SampleSetting sample) const
        {
            return JsonObject().add("sample", sample.sample);
        }
        JsonObject operator()(Speed speed) const { return JsonObject().add("speed", int(speed)); }
        JsonObject operator()(const StripsSetting &strips) const
        {
            return JsonObject().add("strips", quantityNumbers(strips.strips));
        }
        JsonObject operator()(PhaseSetting phase) const
        {
            return JsonObject().add("phase", quantityNumbers({phase.across, phase.up}));
        }
        JsonObject operator()(Integrator integrator) const
        {
            return JsonObject().add("integrator", int(integrator));
        }
        JsonObject operator()(SoundSetting sound) const
        {
            return JsonObject().add("sound", sound.on ? 1 : 0);
        }
        JsonObject operator()(ColourProfile profile) const
        {
            return JsonObject().add("colours", colourProfileWord(profile));
        }
    };
    return toPage(std::visit(Fields {}, *setting).text());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_commandCaption(int command)
{
    return toPage(control(Command(command)).caption.text());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_boxCaption(int box)
{
    return toPage(control(Box(box)).caption.text());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_windowCaption()
{
    return toPage(windowCaption());
}

EMSCRIPTEN_KEEPALIVE const char *kentrikh_label(int label)
{
    return shell->controller().label(label).c_str();
}

// The number the label beside a bar shows, as it shows it: what a reader speaks as the bar's
// value.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_barReading(int bar)
{
    const BarReading reading = barReading(Bar(bar), shell->controller().barValue(Bar(bar)));
    return toPage(numberText(reading.number, reading.pattern));
}

EMSCRIPTEN_KEEPALIVE int kentrikh_barValue(int bar)
{
    return shell->controller().barValue(Bar(bar));
}

EMSCRIPTEN_KEEPALIVE int kentrikh_boxChecked(int box)
{
    return shell->controller().boxChecked(Box(box));
}

// The user's events. Each may open message boxes and so returns only after their OK.
EMSCRIPTEN_KEEPALIVE void kentrikh_click(int command)
{
    shell->controller().click(Command(command));
    shell->flush();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setBar(int bar, int value)
{
    shell->controller().setBar(Bar(bar), value);
    shell->flush();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setBox(int box, int checked)
{
    shell->controller().setBox(Box(box), checked != 0);
    shell->flush();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_pressAt(double x, double y)
{
    shell->controller().pressAt(x, y);
    shell->flush();
}

// The ticks that fell due by now (milliseconds on the page's clock) while the timer runs,
// for budget milliseconds at most: those left wait for the next call, which may come
// before the next frame. The page flushes the pictures when it paints. Returns the number of
// ticks still waiting.
EMSCRIPTEN_KEEPALIVE int kentrikh_advance(double now, double budget)
{
    PageTimer &timer = shell->timer();
    const double until = emscripten_get_now() + budget;
    // A tick may switch the timer off (the end of a run): the ones after it are void.
    while (timer.ticking() && timer.waitingAt(now) > 0) {
        timer.takeTick();
        shell->controller().Timer1_Timer();
        if (emscripten_get_now() >= until)
            break;
    }
    return timer.ticking() ? timer.waiting() : 0;
}

// Timer periods without waiting for them: each steps only while the timer runs. Returns
// the number of periods that stepped.
EMSCRIPTEN_KEEPALIVE int kentrikh_tick(int periods)
{
    PageTimer &timer = shell->timer();
    int stepped = 0;
    for (int i = 0; i < periods && timer.ticking(); ++i, ++stepped)
        shell->controller().Timer1_Timer();
    shell->flush();
    return stepped;
}

EMSCRIPTEN_KEEPALIVE int kentrikh_timerRunning()
{
    return shell->timer().ticking();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_closeGraph()
{
    shell->closeGraph();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setInsightOpen(int open)
{
    shell->setInsightOpen(open != 0);
}

// The setting of the regime map's cell at a point of the map, by the bars' design names.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_mapSetting(double x, double y)
{
    const auto [stakentr, magnhtio] = InsightView::settingAt(x, y);
    return toPage(JsonObject()
                      .add(control(Bar::STAKENTR).name, stakentr)
                      .add(control(Bar::MAGNHTIO).name, magnhtio)
                      .text());
}

// A point of the client area in the main picture's user coordinates.
EMSCRIPTEN_KEEPALIVE const double *kentrikh_userOf(double x, double y)
{
    static double user[2];
    const auto [userX, userY] = shell->controller().surface().userOf({x, y});
    user[0] = userX;
    user[1] = userY;
    return user;
}

// The recorded run in the desktop's CSV format.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_csv()
{
    return toPage(trackCsvText(shell->controller().simulation().track));
}

// How the timer's stop left the run, in words.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_stopText()
{
    return toPage(runDescription(shell->controller().simulation().state));
}

// What a press at a point of the client area after a run shows, in words; empty before a
// whole run is recorded.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_probeText(double x, double y)
{
    const MainController &controller = shell->controller();
    const Simulation &sim = controller.simulation();
    if (!sim.state.HasTrack)
        return toPage({});
    const auto [userX, userY] = controller.surface().userOf({x, y});
    return toPage(sampleDescription(
        sampleReading(sim.track, nearestSample(sim.track, float(userX), float(userY))), "."));
}

// The recorded run's conserved quantities in the desktop's CSV format.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_quantitiesCsv()
{
    return toPage(quantitiesCsvText(shell->controller().simulation().track));
}

// The speeds' captions and the quantities' and integrators' names in the current language, in
// the order of their numbers.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_benchNames()
{
    std::vector<std::string> speeds;
    for (const SpeedDesign &speed : Speeds)
        speeds.push_back(speed.caption.text());
    std::vector<std::string> quantities;
    for (const QuantityDesign &quantity : Quantities)
        quantities.push_back(quantity.name.text());
    std::vector<std::string> integrators;
    for (const IntegratorDesign &integrator : Integrators)
        integrators.push_back(integrator.name.text());
    return toPage(JsonObject()
                      .add("speeds", speeds)
                      .add("quantities", quantities)
                      .add("integrators", integrators)
                      .text());
}

// The graphs shown while the page shows them; the pictures follow on the next flush, as for
// every call below.
EMSCRIPTEN_KEEPALIVE void kentrikh_setGraphsOpen(int open)
{
    shell->setGraphsOpen(open != 0);
}

// The quantities of the strips by their numbers, those below 0 left out, and of the phase
// plot; out-of-range numbers choose nothing. Returns whether the choice was taken.
EMSCRIPTEN_KEEPALIVE int kentrikh_chooseGraphs(int first, int second, int third, int across, int up)
{
    const auto valid = [](int quantity) { return quantity >= 0 && quantity < QuantityCount; };
    GraphChoice choice;
    choice.strips.clear();
    for (const int quantity : {first, second, third}) {
        if (valid(quantity))
            choice.strips.push_back(Quantity(quantity));
        else if (quantity >= 0)
            return 0;
    }
    if (choice.strips.empty() || !valid(across) || !valid(up))
        return 0;
    choice.phaseAcross = Quantity(across);
    choice.phaseUp = Quantity(up);
    shell->controller().chooseGraphs(choice);
    return 1;
}

// The graphs' choice, the speed and the integrator by their numbers, and how many runs are
// kept.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_benchState()
{
    const MainController &controller = shell->controller();
    const GraphChoice &choice = controller.graphChoice();
    return toPage(JsonObject()
                      .add("strips", quantityNumbers(choice.strips))
                      .add("across", int(choice.phaseAcross))
                      .add("up", int(choice.phaseUp))
                      .add("speed", int(controller.speed()))
                      .add("integrator", int(controller.integrator()))
                      .add("kept", int(controller.keptRuns().size()))
                      .text());
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setSpeed(int speed)
{
    if (speed >= 0 && speed < int(std::size(Speeds)))
        shell->controller().setSpeed(Speed(speed));
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setSound(int on)
{
    shell->controller().setSoundOn(on != 0);
}

EMSCRIPTEN_KEEPALIVE int kentrikh_soundOn()
{
    return shell->controller().soundOn();
}

EMSCRIPTEN_KEEPALIVE int kentrikh_soundRate()
{
    return OrbitSound::SampleRate;
}

// The sound's samples made since the page last took them (OrbitSound's), their number and
// where they start; the page copies them and then says so.
EMSCRIPTEN_KEEPALIVE int kentrikh_soundWaiting()
{
    return int(shell->sound().size());
}

EMSCRIPTEN_KEEPALIVE const float *kentrikh_soundData()
{
    return shell->sound().data();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_soundTaken()
{
    shell->sound().clear();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_setIntegrator(int integrator)
{
    if (integrator >= 0 && integrator < int(std::size(Integrators)))
        shell->controller().setIntegrator(Integrator(integrator));
}

// Returns whether the run was kept: not before a whole run is recorded.
EMSCRIPTEN_KEEPALIVE int kentrikh_keepRun()
{
    return shell->controller().keepRun();
}

EMSCRIPTEN_KEEPALIVE void kentrikh_clearKeptRuns()
{
    shell->controller().clearKeptRuns();
}

// The lab bench's part of a link to the setting as it stands, each word only where it is not
// the default: the speed, the strips (also whenever the graphs are shown, so that the link
// opens them), the phase plot, the integrator, the sound, and the sample shown with the run
// before it.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_benchLink(int graphsShown)
{
    const MainController &controller = shell->controller();
    const GraphChoice &choice = controller.graphChoice();
    const GraphChoice defaults;
    std::vector<std::string> words;
    if (controller.speed() != Speed::Full)
        words.push_back("speed=" + std::string(speedDesign(controller.speed()).word));
    if (graphsShown || choice.strips != defaults.strips)
        words.push_back("graphs=" + stripsWords(choice.strips));
    if (choice.phaseAcross != defaults.phaseAcross || choice.phaseUp != defaults.phaseUp)
        words.push_back("phase=" + phaseWords(choice.phaseAcross, choice.phaseUp));
    if (controller.integrator() != Integrator::None)
        words.push_back(
            "integrator=" + std::string(integratorDesign(controller.integrator()).word));
    if (controller.soundOn())
        words.push_back("sound");
    if (controller.timelineSample() > 0) {
        words.push_back("run");
        words.push_back("sample=" + std::to_string(controller.timelineSample()));
    }
    std::string link;
    for (const std::string &word : words)
        link += (link.empty() ? "" : "&") + word;
    return toPage(link);
}

// A move along the timeline as its keys make it (TimelineMove's number), or a sample shown;
// each returns whether it was shown: not before a whole run is recorded.
EMSCRIPTEN_KEEPALIVE int kentrikh_moveTimeline(int move)
{
    return move >= 0 && move <= int(TimelineMove::Last)
        && shell->controller().moveTimeline(TimelineMove(move));
}

EMSCRIPTEN_KEEPALIVE int kentrikh_showSample(int sample)
{
    return shell->controller().showSample(sample);
}

// What the picture shows, in words, as the last run's end or probe left it; empty when
// there is nothing to say.
EMSCRIPTEN_KEEPALIVE const char *kentrikh_pictureDescription()
{
    return shell->pictureDescription().c_str();
}

} // extern "C"
