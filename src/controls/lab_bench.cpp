/*
 * Parses and writes the lab bench's words: quantity lists for strips and phase plots, speeds,
 * integrators and sample numbers. Each parse returns either a value or a LabRefusal whose message
 * names the bad input and, where it can, the known words. recordedValues packs one recorded
 * sample's quantities, each beside a size, and keptRunLegend captions a kept run with its K, B and
 * VX0.
 */
#include "controls/lab_bench.h"

#include "controls/number_text.h"
#include "controls/settings.h"
#include "motion/quantities.h"
#include "text/catalogue.h"

#include <algorithm>
#include <cmath>

namespace kentrikh {

namespace {

// The words of a comma-separated list; an empty word where two commas meet.
std::vector<std::string_view> words(std::string_view list)
{
    // There is always at least one word: an empty list gives one empty word, "x,,y" gives x,
    // empty, y, and a trailing comma adds an empty last word.
    std::vector<std::string_view> result;
    for (;;) {
        const std::size_t comma = list.find(',');
        // With no comma left, substr(0, npos) takes the rest of the list.
        result.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos)
            return result;
        list.remove_prefix(comma + 1);
    }
}

// The known words joined by ", ", used only in refusal messages.
std::string quantityWords()
{
    std::string list;
    for (const QuantityDesign &q : Quantities)
        list += (list.empty() ? "" : ", ") + std::string(q.word);
    return list;
}

// This stops at the first unknown word, so the refusal names just that one. Repeated words are
// kept as they are.
std::variant<std::vector<Quantity>, LabRefusal> quantities(std::string_view list)
{
    std::vector<Quantity> result;
    for (const std::string_view word : words(list)) {
        const std::optional<Quantity> quantity = quantityNamed(word);
        if (!quantity)
            return LabRefusal {
                "unknown quantity '" + std::string(word) + "' (known: " + quantityWords() + ")"};
        result.push_back(*quantity);
    }
    return result;
}

} // namespace

std::optional<Speed> speedNamed(std::string_view word)
{
    for (const SpeedDesign &s : Speeds)
        if (s.word == word)
            return s.speed;
    return std::nullopt;
}

std::optional<Quantity> quantityNamed(std::string_view word)
{
    for (const QuantityDesign &q : Quantities)
        if (q.word == word)
            return q.quantity;
    return std::nullopt;
}

// Returns nothing when recordedQuantities has nothing for k. Otherwise each quantity gets its
// value, which may be missing, and a size.
std::optional<RecordedValues> recordedValues(const TrackRecord &track, int k)
{
    const std::optional<SampleQuantities> q = recordedQuantities(track, k);
    if (!q)
        return std::nullopt;
    RecordedValues values;
    // Both arrays are indexed by the quantity's enum value.
    const auto set = [&](Quantity quantity, std::optional<double> value, double size) {
        values.value[std::size_t(quantity)] = value;
        values.size[std::size_t(quantity)] = size;
    };
    // The size is the magnitude, so -3 gives 3. A missing value gets size 0.
    const auto plain = [&](Quantity quantity, std::optional<double> value) {
        set(quantity, value, value ? std::abs(*value) : 0.0);
    };
    // A component is as large as its vector can make it.
    set(Quantity::X, track.TrackX[k], q->r);
    set(Quantity::Y, track.TrackY[k], q->r);
    set(Quantity::VX, track.TrackVX[k], q->speed);
    set(Quantity::VY, track.TrackVY[k], q->speed);
    plain(Quantity::R, q->r);
    plain(Quantity::Speed, q->speed);
    set(Quantity::Energy, q->energy, q->energySize);
    set(Quantity::AngularMomentum, q->angularMomentum, q->angularMomentumSize);
    // Rho is read only where its slot is set; otherwise the value is missing and its size is 0.
    plain(Quantity::Rho, track.TrackRho.isSet(k) ? std::optional(track.TrackRho[k]) : std::nullopt);
    set(Quantity::XLarmor, q->xLarmor, q->r);
    set(Quantity::YLarmor, q->yLarmor, q->r);
    return values;
}

// Joined by bare commas, in the form parseStrips reads back.
std::string stripsWords(const std::vector<Quantity> &strips)
{
    std::string list;
    for (const Quantity q : strips)
        list += (list.empty() ? "" : ",") + std::string(quantityDesign(q).word);
    return list;
}

// Gives "across,up", the form parsePhase reads back.
std::string phaseWords(Quantity across, Quantity up)
{
    return std::string(quantityDesign(across).word) + "," + std::string(quantityDesign(up).word);
}

std::variant<std::vector<Quantity>, LabRefusal> parseStrips(std::string_view list)
{
    auto result = quantities(list);
    // Only a successful parse has its count checked; a refusal passes through unchanged.
    if (const auto *strips = std::get_if<std::vector<Quantity>>(&result);
        strips && strips->size() > std::size_t(MaxStrips))
        return LabRefusal {"at most " + std::to_string(MaxStrips) + " quantities, not "
            + std::to_string(strips->size())};
    return result;
}

std::variant<std::pair<Quantity, Quantity>, LabRefusal> parsePhase(std::string_view list)
{
    auto result = quantities(list);
    if (const auto *refusal = std::get_if<LabRefusal>(&result))
        return *refusal;
    const auto &pair = std::get<std::vector<Quantity>>(result);
    // The pair must have exactly two: "x" or "x,y,r" is refused, with its count in the message.
    if (pair.size() != 2)
        return LabRefusal {
            "a phase plot takes two quantities, ACROSS,UP, not " + std::to_string(pair.size())};
    return std::pair {pair[0], pair[1]};
}

std::variant<Speed, LabRefusal> parseSpeed(std::string_view word)
{
    if (const std::optional<Speed> speed = speedNamed(word))
        return *speed;
    // The known speeds in this message are fixed text, not read from Speeds.
    return LabRefusal {"unknown speed '" + std::string(word) + "' (known: 1, 1/4, 1/16)"};
}

std::variant<int, LabRefusal> parseSample(std::string_view number)
{
    const std::optional<int> k = wholeNumber(number);
    // A sample must read as a whole number and fall from 1 to LastSample; "0" or text that is not
    // a whole number is refused, quoted as given.
    if (!k || *k < 1 || *k > LastSample)
        return LabRefusal {"the sample must be a whole number from 1 to "
            + std::to_string(LastSample) + ", not '" + std::string(number) + "'"};
    return *k;
}

std::string keptRunLegend(const KeptRun &run, int number, const std::string &decimalPoint)
{
    // Numbers are written by plainNumberText with the caller's decimal point, so the legend
    // follows the shown language's separator.
    return uiText("graphs", "kept run %1, faint: %2",
        {std::to_string(number),
            "K = " + plainNumberText(run.K, decimalPoint)
                + ", B = " + plainNumberText(run.B, decimalPoint)
                + ", VX0 = " + plainNumberText(run.VX0, decimalPoint)});
}

std::variant<Integrator, LabRefusal> parseIntegrator(std::string_view word)
{
    // The known list is built during the search and is complete only when no word matched, which
    // is the one case that uses it.
    std::string known;
    for (const IntegratorDesign &i : Integrators) {
        if (i.word == word)
            return i.integrator;
        known += (known.empty() ? "" : ", ") + std::string(i.word);
    }
    return LabRefusal {"unknown integrator '" + std::string(word) + "' (known: " + known + ")"};
}

} // namespace kentrikh
