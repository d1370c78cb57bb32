/*
 * Evaluates the hydraulic formulas in US units internally. Metric flows, lengths, heads and
 * orifice sizes are converted in first, the formula runs in double, and the result is rounded to
 * single and converted back out. Discharge, flow-meter and valve data sit in constant tables
 * searched by exact text against a US and a metric key. A missing row gives zero loss, one zone or
 * the no-limit flow. Calc_HeadLoss and the lateral iteration share Hazen-Williams friction through
 * one denominator helper.
 */
#include "engine/hydraulics/formulas.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"

#include <cmath>
#include <limits>

namespace Hydraulics {

namespace {

// Returned for pipes without a positive diameter, so the NaN carries through every sum it enters,
// up to the total dynamic head.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Litres per second to gallons per minute and back, rounded where the model rounds.
float flowToUs(float litresPerSecond)
{
    // The product is rounded to single once, after the factor 60 is applied.
    return Num::toSingle(static_cast<double>(Globals::UnitConvert(litresPerSecond, 6, 7)) * 60);
}
float flowFromUs(float gpm) { return Num::toSingle(static_cast<double>(Globals::UnitConvert(gpm, 7, 6)) / 60); }
float lengthToUs(float metres) { return Globals::UnitConvert(metres, 3, 5); }
float lengthFromUs(float feet) { return Globals::UnitConvert(feet, 5, 3); }

// A pipe the catalogue does not hold comes back as -1.
bool knownPipe(float insideDiameterIn) { return insideDiameterIn > 0; }

// Hazen-Williams: the part of the denominator that does not depend on the flow.
double hazenWilliamsDenominator(float coeff, float insideDiameterIn)
{
    // With C = 150 and a 2 in pipe: 0.2815 x 150 = 42.225, times 2^2.63 = 6.19, gives about 261.4.
    return (0.2815 * static_cast<double>(coeff)) * std::pow(static_cast<double>(insideDiameterIn), 2.63);
}

struct DischargeRow {
    const char16_t* us;
    const char16_t* metric;
    double k;
};
// Each row's k is the coefficient that squareLaw multiplies by the squared flow.
constexpr DischargeRow kDischarge[] = {
    {u"1.00", u"25", 0.033}, {u"1.0FC", u"25FC", 0.75}, {u"1.25", u"32", 0.007},
    {u"1.50", u"40", 0.003}, {u"2.00", u"50", 0.002},
};

struct FlowmeterRow {
    const char16_t* us;
    const char16_t* metric; // nullptr: no metric key of its own
    double k;
    float maxGpm;
};
// The None row has k 0, which Calc_FlowmeterHLCalc treats as no loss, and the no-limit flow.
constexpr FlowmeterRow kFlowmeters[] = {
    {u"None", nullptr, 0.0, NoMaximumFlowGpm},
    {u"0.625", u"18", 0.04, 20},
    {u"0.75", u"20", 0.022, 30},
    {u"1.0", u"25", 0.007, 50},
    {u"1.5", u"40", 0.00273, 100},
    {u"2.0", u"50", 0.00118, 160},
};

// Selects the formula used in valveLossFt; None means no loss.
enum class ValveLaw { None, VA, VB, VC, VD, VE };
struct ValveRow {
    const char16_t* us; // the model, the same in both unit systems
    const char16_t* metric;
    ValveLaw law;
    std::int64_t zones;
    float maxGpm;
};
// "VB-2" to "VB-4" know their loss law only: one zone and no limit, like an unknown model.
constexpr ValveRow kValves[] = {
    {u"None", nullptr, ValveLaw::None, 1, NoMaximumFlowGpm},
    {u"VA-2", nullptr, ValveLaw::VA, 2, 40},
    {u"VA-3", nullptr, ValveLaw::VA, 3, 40},
    {u"VA-4", nullptr, ValveLaw::VA, 4, 40},
    {u"VB-2", nullptr, ValveLaw::VB, 1, NoMaximumFlowGpm},
    {u"VB-3", nullptr, ValveLaw::VB, 1, NoMaximumFlowGpm},
    {u"VB-4", nullptr, ValveLaw::VB, 1, NoMaximumFlowGpm},
    {u"VB-5", nullptr, ValveLaw::VB, 5, 25},
    {u"VB-6", nullptr, ValveLaw::VB, 6, 25},
    {u"VC-7", nullptr, ValveLaw::VC, 7, 40},
    {u"VC-8", nullptr, ValveLaw::VC, 8, 40},
    {u"VD-2", nullptr, ValveLaw::VD, 2, 100},
    {u"VD-3", nullptr, ValveLaw::VD, 3, 100},
    {u"VD-4", nullptr, ValveLaw::VD, 4, 100},
    {u"VE-5", nullptr, ValveLaw::VE, 5, 100},
    {u"VE-6", nullptr, ValveLaw::VE, 6, 100},
};

// A null key never matches, so rows without a metric key are found only by their US text. The
// comparison is exact and case-sensitive.
bool sameKey(const QString& text, const char16_t* key) { return key != nullptr && text == QStringView(key); }

// The first row whose US or metric key is the text exactly; nothing for any other text.
template <typename Row, std::size_t N>
const Row* findRow(const Row (&table)[N], const QString& key)
{
    for (const Row& row : table)
        if (sameKey(key, row.us) || sameKey(key, row.metric))
            return &row;
    return nullptr;
}

double valveLossFt(ValveLaw law, double q)
{
    switch (law) {
    case ValveLaw::None: return 0.0;
    // Power laws taking gpm and giving feet.
    case ValveLaw::VA: return 0.085 * std::pow(q, 1.45);
    case ValveLaw::VB: return 0.085 * std::pow(q, 1.58);
    case ValveLaw::VC: return 0.092 * std::pow(q, 1.7);
    // VD and VE add a term that rises and levels off. VD at 20 gpm gives 0.0045 x 400 = 1.8 plus
    // 3.5 x (1 - e^-1.2) = 2.45, about 4.25 ft.
    case ValveLaw::VD: return 0.0045 * (q * q) + 3.5 * (1 - std::exp(-0.06 * q));
    case ValveLaw::VE: return 0.0049 * (q * q) + 5.5 * (1 - std::exp(-0.1 * q));
    }
    // Reached only for a value outside the listed laws.
    return 0.0;
}

// K x Q^2 in feet, flow converted in and loss converted out.
float squareLaw(double k, float flow, Units units)
{
    const bool metric = isMetric(units);
    const double q = metric ? flowToUs(flow) : flow;
    // Example: k 0.033 at 20 gpm gives 0.033 x 400 = 13.2 ft.
    const float loss = Num::toSingle(k * (q * q));
    return metric ? lengthFromUs(loss) : loss;
}

} // namespace

float Calc_HeadLoss(float flow, float length, float insideDiameterIn, float coeff, Units units)
{
    // Zero length is answered before the pipe check, so an unused run never turns the result into
    // NaN.
    if (length == 0)
        return 0.0f;
    if (!knownPipe(insideDiameterIn))
        return kNaN;
    const bool metric = isMetric(units);
    const double q = metric ? flowToUs(flow) : flow;
    const double l = metric ? lengthToUs(length) : length;
    // Example, US: 50 gpm through 100 ft of 2 in pipe with C 150 gives 50 / 261.4 = 0.191. Raised
    // to 1.85 that is about 0.047, and times 100 about 4.7 ft.
    const float loss = Num::toSingle(l * std::pow(q / hazenWilliamsDenominator(coeff, insideDiameterIn), 1.85));
    return metric ? lengthFromUs(loss) : loss;
}

float Calc_Velocity(float flow, float insideDiameterIn, Units units)
{
    if (!knownPipe(insideDiameterIn))
        return kNaN;
    const bool metric = isMetric(units);
    const double q = metric ? flowToUs(flow) : flow;
    // Inches to feet, then halved for the radius; the area is rounded to single before the
    // division.
    const double radiusFt = static_cast<double>(insideDiameterIn) / 12 / 2;
    const double areaSqFt = Num::toSingle(radiusFt * radiusFt * 3.14159265);
    // Example: 50 gpm in a 2 in pipe of area 0.0218 sq ft gives 50 / 7.45 / 0.0218 / 60, about 5.1
    // ft/s.
    const float velocity = Num::toSingle(q / 7.45 / areaSqFt / 60);
    return metric ? lengthFromUs(velocity) : velocity;
}

float Calc_PipeVolume(float insideDiameterIn, float length, Units units)
{
    if (length == 0)
        return 0.0f;
    if (!knownPipe(insideDiameterIn))
        return kNaN;
    const bool metric = isMetric(units);
    const double l = metric ? lengthToUs(length) : length;
    const double radiusIn = static_cast<double>(insideDiameterIn) / 2;
    // Feet times 12 give inches, and 231 cubic inches make a US gallon. For example, 100 ft of 2
    // in pipe is 1 x 1 x 3.1415 x 1200 / 231, about 16.3 gallons.
    const float gallons = Num::toSingle(radiusIn * radiusIn * 3.1415 * l * 12 / 231);
    return metric ? Globals::UnitConvert(gallons, 7, 6) : gallons;
}

float Calc_OrificeFlowRate(float orificeDiameter, float head, Units units)
{
    const bool metric = isMetric(units);
    const double d = metric ? Globals::UnitConvert(orificeDiameter, 1, 4) : orificeDiameter;
    const double h = metric ? lengthToUs(head) : head;
    // Example: a 0.25 in orifice at 5 ft gives 12.4 x 0.0625 x 2.236, about 1.73 gpm.
    // Calc_OrificeCalc uses 12.38, so the two give slightly different flows at the same head.
    const float gpm = Num::toSingle((12.4 * (d * d)) * std::sqrt(h));
    return metric ? flowFromUs(gpm) : gpm;
}

float Calc_FlowRateCalc(std::int64_t laterals, float lateralFlow, Units units)
{
    const bool metric = isMetric(units);
    const double q = metric ? flowToUs(lateralFlow) : lateralFlow;
    // Example: 3 laterals of 5.2 gpm give 15.6 gpm; the conversions wrap the product, not each
    // lateral.
    const float gpm = Num::toSingle(static_cast<double>(laterals) * q);
    return metric ? flowFromUs(gpm) : gpm;
}

float Calc_DischargeHLCalc(const QString& dischargeSize, float flow, Units units)
{
    const DischargeRow* row = findRow(kDischarge, dischargeSize);
    // Unmatched text, including "Other", loses nothing.
    return row ? squareLaw(row->k, flow, units) : 0.0f;
}

float Calc_FlowmeterHLCalc(const QString& flowmeterSize, float flow, Units units)
{
    const FlowmeterRow* row = findRow(kFlowmeters, flowmeterSize);
    return row && row->k != 0.0 ? squareLaw(row->k, flow, units) : 0.0f;
}

float Calc_ValveHLCalc(const QString& valveModel, float flow, Units units)
{
    const ValveRow* row = findRow(kValves, valveModel);
    // A zero loss needs no conversion.
    if (!row || row->law == ValveLaw::None)
        return 0.0f;
    const bool metric = isMetric(units);
    const double q = metric ? flowToUs(flow) : flow;
    const float loss = Num::toSingle(valveLossFt(row->law, q));
    return metric ? lengthFromUs(loss) : loss;
}

float Calc_FlowmeterMaxFlow(const QString& flowmeterSize, Units units)
{
    const FlowmeterRow* row = findRow(kFlowmeters, flowmeterSize);
    // An unknown text falls back to the no-limit flow, which metric converts like any other limit.
    const float gpm = row ? row->maxGpm : NoMaximumFlowGpm;
    return isMetric(units) ? flowFromUs(gpm) : gpm;
}

float Calc_ValveMaxFlow(const QString& valveModel, Units units)
{
    const ValveRow* row = findRow(kValves, valveModel);
    const float gpm = row ? row->maxGpm : NoMaximumFlowGpm;
    return isMetric(units) ? flowFromUs(gpm) : gpm;
}

std::int64_t Calc_ValvePorts(const QString& valveModel)
{
    const ValveRow* row = findRow(kValves, valveModel);
    // Unknown models count as one zone, which keeps the zone division in the design point defined.
    return row ? row->zones : 1;
}

OrificeCalcType Calc_OrificeCalc(std::int64_t orifices, float orificeDiameter, float orificeSpacing, float residualHead,
                                 float lateralInsideDiameterIn, float coeff, Units units)
{
    OrificeCalcType result;
    const bool metric = isMetric(units);
    // The inputs are converted once to inches and feet, before the loop.
    const float d = metric ? Globals::UnitConvert(orificeDiameter, 1, 4) : orificeDiameter;
    const float s = metric ? lengthToUs(orificeSpacing) : orificeSpacing;
    const float h = metric ? lengthToUs(residualHead) : residualHead;

    const double dd = static_cast<double>(d);
    const double orificeFactor = 12.38 * (dd * dd);
    // Flow of the far-end orifice at the residual head, the reference for the differential.
    const float q0 = Num::toSingle(orificeFactor * std::sqrt(static_cast<double>(h)));
    // Same value every step: computing it once changes no result.
    const double denominator = hazenWilliamsDenominator(coeff, lateralInsideDiameterIn);

    float head = h;
    float flow = 0;
    float loss = 0;
    float segment = 0;
    float ratio = 0;
    // The head at an orifice is the residual head plus the losses of the
    // segments between it and the last orifice; each orifice adds its flow to
    // what the lateral carries upstream of it.
    for (std::int64_t i = 1; i <= orifices; ++i) {
        // On the first pass segment is 0, so the head is the residual head; later passes add the
        // loss of the segment just downstream.
        head = Num::toSingle(static_cast<double>(head) + static_cast<double>(segment));
        const float qi = Num::toSingle(orificeFactor * std::sqrt(static_cast<double>(head)));
        flow = Num::toSingle(static_cast<double>(qi) + static_cast<double>(flow));
        // The segment upstream of this orifice carries every flow added so far.
        segment = Num::toSingle(static_cast<double>(s) * std::pow(static_cast<double>(flow) / denominator, 1.85));
        // Every pass adds a segment, including the one between the orifice nearest the manifold
        // and the manifold, so LateralHL sums one segment per orifice.
        loss = Num::toSingle(static_cast<double>(segment) + static_cast<double>(loss));
        // Overwritten each pass, so only the ratio of the orifice nearest the manifold remains.
        ratio = Num::toSingle(static_cast<double>(qi) / static_cast<double>(q0));
    }

    result.OrificeFlowRate = metric ? flowFromUs(flow) : flow;
    result.LateralHL = metric ? lengthFromUs(loss) : loss;
    // A ratio of 1.12 gives 12 percent; a ratio below 1 counts as no differential.
    result.PercentDiff = ratio < 1 ? 0.0f : Num::toSingle((static_cast<double>(ratio) - 1) * 100);
    return result;
}

} // namespace Hydraulics
