#include "engine/pumpchart/pumpcatalogue.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/savefile.h"

#include <QFileInfo>
#include <QVarLengthArray>
#include <pugixml.hpp>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <cstring>
#include <string>

namespace PumpChart {

namespace {

const QString kTroubleText = QStringLiteral("Tarvosel is having trouble reading the file \"PumpData.xml\".");
const QString kMissingText = QStringLiteral(
    "Tarvosel cannot find the file \"PumpData.xml\". The \"PumpData.xml\" file must be in the same directory as the "
    "Tarvosel program.");
const QString kReadErrorText = QStringLiteral("Error reading PumpData file.");
const QString kReadErrorExplanation = QStringLiteral(
    "Your PumpData file may be corrupt or damaged.  You will need to replace the file with a new copy from the "
    "original program installer.");

// Loading stops and the read-error message is shown; what was read stays.
struct CatalogueReadError {};

// A value element has a bare start tag and content: one with an attribute, or
// an empty one, reads as missing, so the next of that name is taken.
bool isValueElement(pugi::xml_node node) { return !node.first_attribute() && node.first_child(); }

// The element's text with its references decoded: "A &amp; B" reads "A & B".
QString textOf(pugi::xml_node element)
{
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() && first.type() == pugi::node_pcdata)
        return QString::fromUtf8(first.value());
    std::string text;
    for (pugi::xml_node part = first; part; part = part.next_sibling())
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += part.value();
    return QString::fromStdString(text);
}

QString valueText(pugi::xml_node element) { return isValueElement(element) ? textOf(element) : QString(); }

// Calls `read` with the text of a value element as a view. Numbers are most
// of the catalogue and mostly one short run of text: that is read in place, a
// byte to a character, which gives the same number and commas as decoding (a
// number holds ASCII only, and no byte of a multi-byte UTF-8 character is a
// comma or a digit), so no string is built for it.
template <typename Read>
auto readNumberText(pugi::xml_node element, Read&& read)
{
    const pugi::xml_node first = element.first_child();
    if (!first || first.next_sibling() || first.type() != pugi::node_pcdata)
        return read(QStringView(textOf(element)));
    QVarLengthArray<char16_t, 64> wide;
    for (const char* c = first.value(); *c; ++c)
        wide.append(static_cast<unsigned char>(*c) < 0x80 ? char16_t(*c) : char16_t(0xFFFD));
    return read(QStringView(wide.constData(), wide.size()));
}

// Reads the run of digits at `text` and moves past it: its value when it has
// 1 to 15 digits, which a double holds exactly, so that the lenient parser
// gives the same; nothing otherwise.
std::optional<double> digitRun(const char*& text)
{
    const char* start = text;
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (text - start == 15)
            return std::nullopt;
        value = value * 10 + (*text - '0');
    }
    if (text == start)
        return std::nullopt;
    return static_cast<double>(value);
}

// The value of a value element written as a plain run of digits, the form of
// nearly every number in a catalogue, read without building any string.
std::optional<double> wholeNumber(pugi::xml_node element)
{
    const pugi::xml_node first = element.first_child();
    if (first.next_sibling() || first.type() != pugi::node_pcdata)
        return std::nullopt;
    const char* text = first.value();
    const std::optional<double> value = digitRun(text);
    return *text == '\0' ? value : std::nullopt;
}

std::int64_t integerOf(QStringView text) { return Num::truncToInt64(Num::parse(text)); }
// A hand-edited number too large for a single saturates: it must not turn into infinity.
float singleOf(QStringView text) { return Num::parseSingle(text); }

// One value element of a record and the member it fills: text as read, or a
// number by the lenient rule.
template <typename Record>
struct ValueField {
    const char* key;
    QString Record::*text = nullptr;
    std::int64_t Record::*integer = nullptr;
    float Record::*single = nullptr;

    void store(Record& record, pugi::xml_node element) const
    {
        if (text) {
            record.*text = textOf(element);
            return;
        }
        const std::optional<double> whole = wholeNumber(element);
        if (integer)
            record.*integer = whole ? static_cast<std::int64_t>(*whole) : readNumberText(element, integerOf);
        else
            record.*single = whole ? static_cast<float>(*whole) : readNumberText(element, singleOf);
    }
};

// The Chart values in file order.
constexpr ValueField<ChartDataType> kChartFields[] = {
    {.key = "Name", .text = &ChartDataType::Menu},
    {.key = "Xaxis", .integer = &ChartDataType::Xsize},
    {.key = "Yaxis", .integer = &ChartDataType::Ysize},
    {.key = "Xmajor", .integer = &ChartDataType::MajorXinc},
    {.key = "Ymajor", .integer = &ChartDataType::MajorYinc},
    {.key = "Xminor", .integer = &ChartDataType::MinorXinc},
    {.key = "Yminor", .integer = &ChartDataType::MinorYinc},
    {.key = "MXaxis", .integer = &ChartDataType::MXsize},
    {.key = "MYaxis", .integer = &ChartDataType::MYsize},
    {.key = "MXmajor", .integer = &ChartDataType::MMajorXinc},
    {.key = "MYmajor", .integer = &ChartDataType::MMajorYinc},
    {.key = "MXminor", .integer = &ChartDataType::MMinorXinc},
    {.key = "MYminor", .integer = &ChartDataType::MMinorYinc},
    {.key = "CurveLimitLow", .single = &ChartDataType::CurveLimitLow},
    {.key = "CurveLimitHigh", .single = &ChartDataType::CurveLimitHigh},
    {.key = "NumCurves", .integer = &ChartDataType::NumCurves},
};

// The Curve values in file order.
constexpr ValueField<PumpDataType> kCurveFields[] = {
    {.key = "Name", .text = &PumpDataType::Caption},
    {.key = "TagX", .single = &PumpDataType::CapXloc},
    {.key = "TagY", .single = &PumpDataType::CapYloc},
    {.key = "TagMX", .single = &PumpDataType::CapMXloc},
    {.key = "TagMY", .single = &PumpDataType::CapMYloc},
    {.key = "NumPoints", .integer = &PumpDataType::NumPoints},
    {.key = "Description", .text = &PumpDataType::Description},
};

// Reads the value elements among the children of `node` into `record` and
// hands every child element named `nested` to `read`, in document order; of
// several value elements of one name the first counts.
template <typename Record, std::size_t N, typename Read>
void readChildren(pugi::xml_node node, const ValueField<Record> (&fields)[N], Record& record, const char* nested,
                  Read&& read)
{
    std::array<bool, N> taken{};
    // Values mostly stand in table order: the search starts after the last one found.
    std::size_t next = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char* name = child.name();
        std::size_t f = N;
        if (std::strcmp(fields[next % N].key, name) == 0) {
            f = next % N;
        } else if (std::strcmp(name, nested) == 0) {
            read(child);
            continue;
        } else {
            for (std::size_t tried = 1; tried < N; ++tried) {
                const std::size_t candidate = (next + tried) % N;
                if (std::strcmp(fields[candidate].key, name) == 0) {
                    f = candidate;
                    break;
                }
            }
        }
        if (f < N && !taken[f] && isValueElement(child)) {
            taken[f] = true;
            next = f + 1;
            fields[f].store(record, child);
        }
    }
}

std::array<float, 2> pointOf(QStringView text)
{
    // Flow is the first comma-separated field, head the second; more are ignored.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return {Num::parseSingle(text), 0.0f};
    const QStringView rest = text.mid(comma + 1);
    const qsizetype next = rest.indexOf(u',');
    return {Num::parseSingle(text.left(comma)), Num::parseSingle(next < 0 ? rest : rest.left(next))};
}

std::array<float, 2> pointOf(pugi::xml_node point)
{
    // Nearly every point is written "flow,head" in whole tenths, as its one
    // run of character data.
    const pugi::xml_node first = point.first_child();
    if (first.type() == pugi::node_pcdata && first.next_sibling().type() == pugi::node_null &&
        !point.first_attribute()) {
        const char* text = first.value();
        const std::optional<double> flow = digitRun(text);
        if (flow && *text == ',') {
            const std::optional<double> head = digitRun(++text);
            if (head && *text == '\0')
                return {static_cast<float>(*flow), static_cast<float>(*head)};
        }
    }
    if (!isValueElement(point))
        return pointOf(QStringView());
    return readNumberText(point, [](QStringView text) { return pointOf(text); });
}

} // namespace

void File_LoadPumpData(const QString& path, std::vector<ChartDataType>& pumpData,
                       std::shared_ptr<pugi::xml_document>& pumpDataXML)
{
    std::int64_t spot = 0;
    std::int64_t i = 0;
    std::int64_t j = 0;
    std::int64_t k = 0;
    try {
        if (path.isEmpty()) {
            Globals::DisplayMessage(kTroubleText, QString(), QStringLiteral("OK"), QString(), QString(), 0);
            return;
        }
        spot = 1;
        const QFileInfo file(path);
        if (!file.exists()) {
            Globals::DisplayMessage(kMissingText, QString(), QStringLiteral("OK"), QString(), QString(), 0);
            return;
        }

        // A folder, a device or a file far too large cannot be reached as
        // the catalogue: the user is told why and nothing changes.
        QByteArray bytes;
        QString refusal;
        if (!readWholeFile(path, ReadLimit::Catalogue, bytes, refusal)) {
            Globals::DisplayMessage(kTroubleText, refusal, QStringLiteral("OK"), QString(), QString(), 0);
            return;
        }

        spot = 2;
        pumpData.clear();
        pumpDataXML = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result parsed =
            pumpDataXML->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (parsed.status == pugi::status_out_of_memory)
            throw OutOfMemoryException(QStringLiteral("Out of memory while parsing %1").arg(path));
        if (!parsed) {
            // A failed parse keeps whatever it had built; nothing of it may be used.
            pumpDataXML->reset();
            throw CatalogueReadError{};
        }

        // One walk: each chart's own curves, each curve's own points, built
        // as they are met.
        spot = 3;
        std::vector<pugi::xml_node> curveNodes;
        const pugi::xml_node root = pumpDataXML->child("PumpDataFile");
        for (pugi::xml_node charts = root.child("Charts"); charts; charts = charts.next_sibling("Charts")) {
            spot = 4;
            for (pugi::xml_node chartNode = charts.child("Chart"); chartNode;
                 chartNode = chartNode.next_sibling("Chart"), ++i) {
                ChartDataType& chart = pumpData.emplace_back();
                curveNodes.clear();
                readChildren(chartNode, kChartFields, chart, "Curve",
                             [&curveNodes](pugi::xml_node curve) { curveNodes.push_back(curve); });

                spot = 5;
                for (j = 0; j < chart.NumCurves; ++j) {
                    // The stated count may exceed the curves the chart holds.
                    if (j >= static_cast<std::int64_t>(curveNodes.size()))
                        throw CatalogueReadError{};
                    PumpDataType& curve = chart.Curve.emplace_back();
                    k = 0;
                    auto readPoints = [&curve, &k, &spot](pugi::xml_node child) {
                        spot = 6;
                        // NumPoints, read before the Data in a well-made file, is only a hint.
                        curve.Data.reserve(
                            static_cast<std::size_t>(std::clamp<std::int64_t>(curve.NumPoints, 0, 1024)));
                        for (pugi::xml_node point = child.first_child(); point.type() != pugi::node_null;
                             point = point.next_sibling()) {
                            if (point.type() != pugi::node_element || std::strcmp(point.name(), "DataPoint") != 0)
                                continue;
                            curve.Data.push_back(pointOf(point));
                            ++k;
                        }
                        spot = 5;
                    };
                    readChildren(curveNodes[static_cast<std::size_t>(j)], kCurveFields, curve, "Data", readPoints);
                }
                j = 0;
                spot = 4;
            }
        }
    } catch (const CatalogueReadError&) {
        Globals::DisplayMessage(kReadErrorText, kReadErrorExplanation, QStringLiteral("OK"), QString(), QString(), 0,
                                true);
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(j), QStringLiteral("j"));
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(k), QStringLiteral("k"));
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("File_LoadPumpData"), spot);
    }
}

QStringList curveNamesOfChart(const pugi::xml_document* document, const QString& chartName)
{
    if (!document || chartName.contains(QChar(u'\0')))
        return {};
    pugi::xpath_variable_set variables;
    variables.set("chart", chartName.toStdString().c_str());
    const pugi::xpath_query query("//Chart[@name=$chart]//Curve/Name", &variables);
    QStringList names;
    for (const pugi::xpath_node& node : query.evaluate_node_set(*document))
        names.append(valueText(node.node()));
    return names;
}

std::optional<CurveRef> findCurve(const std::vector<ChartDataType>& pumpData, const QString& caption)
{
    for (std::size_t c = 0; c < pumpData.size(); ++c) {
        const std::vector<PumpDataType>& curves = pumpData[c].Curve;
        for (std::size_t p = 0; p < curves.size(); ++p)
            if (curves[p].Caption == caption)
                return CurveRef{c, p};
    }
    return std::nullopt;
}

std::int64_t Chart_FindChart(const std::vector<ChartDataType>& pumpData, const QString& caption)
{
    try {
        const std::optional<CurveRef> found = findCurve(pumpData, caption);
        return found ? static_cast<std::int64_t>(found->chart) : 0;
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Chart_FindChart"), 0);
        return 0;
    }
}

bool isDiscontinuedChart(const QString& chartName)
{
    return chartName.contains(QLatin1String("Discontinued"), Qt::CaseInsensitive);
}

} // namespace PumpChart
