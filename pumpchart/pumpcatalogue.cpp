#include "pumpchart/pumpcatalogue.h"

#include "core/errorreporting.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/savefile.h"

#include <QFileInfo>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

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

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

std::string textForm(pugi::xml_node node)
{
    std::string out;
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

// Values are the text between the first bare start tag of a key and the next
// end tag of that key in a node's printed form, undecoded. Printing a whole
// chart for every value would print its curves again and again, so the form
// is printed child by child, only as far as a search needs: the node's own
// start tag cannot hold a bare start tag (attribute values are escaped), so
// searching the children's forms in order finds the same text.
class ChildTextForms {
public:
    explicit ChildTextForms(pugi::xml_node node) : m_next(node.first_child()) {}

    QString value(std::string_view key)
    {
        const std::string open = '<' + std::string(key) + '>';
        const std::string close = "</" + std::string(key) + '>';
        for (std::size_t p = 0; part(p); ++p) {
            const std::size_t at = m_parts[p].find(open);
            if (at == std::string::npos)
                continue;
            // The end tag is normally in the same child; a start tag inside a
            // comment or CDATA may only be closed by a later one.
            std::string text;
            std::size_t from = at + open.size();
            for (std::size_t q = p; part(q); ++q, from = 0) {
                const std::size_t end = m_parts[q].find(close, from);
                if (end != std::string::npos) {
                    text.append(m_parts[q], from, end - from);
                    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                }
                text.append(m_parts[q], from, std::string::npos);
            }
            return {};
        }
        return {};
    }

private:
    // Prints child p when it has not been printed yet; false past the last child.
    bool part(std::size_t p)
    {
        while (m_parts.size() <= p) {
            if (!m_next)
                return false;
            m_parts.push_back(textForm(m_next));
            m_next = m_next.next_sibling();
        }
        return true;
    }

    pugi::xml_node m_next;
    std::vector<std::string> m_parts;
};

QString ownValue(pugi::xml_node node, std::string_view key)
{
    const std::string form = textForm(node);
    return Globals::ParseKey(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                             QString::fromUtf8(form.data(), static_cast<qsizetype>(form.size())), 1);
}

std::int64_t integerOf(const QString& text) { return Num::truncToInt64(Num::parse(text)); }
// A hand-edited number too large for a single saturates: it must not turn into infinity.
float singleOf(const QString& text) { return Num::parseSingle(text); }

std::string utf8(const QString& text) { return text.toStdString(); }

// What the name queries of the catalogue answer, gathered in one pass: the
// Curve elements of every Chart carrying a given name attribute, and the
// DataPoint elements under the Curve elements of a given name in those charts,
// each in document order. Names are compared as values, never put into a query.
class CatalogueIndex {
public:
    explicit CatalogueIndex(const pugi::xpath_node_set& charts)
    {
        for (const pugi::xpath_node& chartNode : charts) {
            const pugi::xml_node chart = chartNode.node();
            const pugi::xml_attribute chartName = chart.attribute("name");
            if (!chartName)
                continue;
            auto& curves = m_curvesByChart[chartName.value()];
            for (pugi::xml_node curve = chart.child("Curve"); curve; curve = curve.next_sibling("Curve")) {
                curves.push_back(curve);
                const pugi::xml_attribute curveName = curve.attribute("name");
                if (!curveName)
                    continue;
                auto& points = m_pointsByCurve[pairKey(chartName.value(), curveName.value())];
                for (pugi::xml_node data = curve.child("Data"); data; data = data.next_sibling("Data"))
                    for (pugi::xml_node point = data.child("DataPoint"); point; point = point.next_sibling("DataPoint"))
                        points.push_back(point);
            }
        }
    }

    const std::vector<pugi::xml_node>& curvesOf(const std::string& chartName) const
    {
        const auto it = m_curvesByChart.find(chartName);
        return it == m_curvesByChart.end() ? m_none : it->second;
    }

    const std::vector<pugi::xml_node>& pointsOf(const std::string& chartName, const std::string& curveName) const
    {
        const auto it = m_pointsByCurve.find(pairKey(chartName, curveName));
        return it == m_pointsByCurve.end() ? m_none : it->second;
    }

private:
    // A NUL cannot occur in XML text, so it separates the two names safely.
    static std::string pairKey(std::string_view chart, std::string_view curve)
    {
        std::string key;
        key.reserve(chart.size() + curve.size() + 1);
        key.append(chart);
        key.push_back('\0');
        key.append(curve);
        return key;
    }

    std::unordered_map<std::string, std::vector<pugi::xml_node>> m_curvesByChart;
    std::unordered_map<std::string, std::vector<pugi::xml_node>> m_pointsByCurve;
    std::vector<pugi::xml_node> m_none;
};

void readChartValues(ChildTextForms& form, ChartDataType& chart)
{
    chart.Menu = form.value("Name");
    chart.Xsize = integerOf(form.value("Xaxis"));
    chart.Ysize = integerOf(form.value("Yaxis"));
    chart.MajorXinc = integerOf(form.value("Xmajor"));
    chart.MajorYinc = integerOf(form.value("Ymajor"));
    chart.MinorXinc = integerOf(form.value("Xminor"));
    chart.MinorYinc = integerOf(form.value("Yminor"));
    chart.MXsize = integerOf(form.value("MXaxis"));
    chart.MYsize = integerOf(form.value("MYaxis"));
    chart.MMajorXinc = integerOf(form.value("MXmajor"));
    chart.MMajorYinc = integerOf(form.value("MYmajor"));
    chart.MMinorXinc = integerOf(form.value("MXminor"));
    chart.MMinorYinc = integerOf(form.value("MYminor"));
    chart.CurveLimitLow = singleOf(form.value("CurveLimitLow"));
    chart.CurveLimitHigh = singleOf(form.value("CurveLimitHigh"));
    chart.NumCurves = integerOf(form.value("NumCurves"));
}

void readCurveValues(ChildTextForms& form, PumpDataType& curve)
{
    curve.Caption = form.value("Name");
    curve.CapXloc = singleOf(form.value("TagX"));
    curve.CapYloc = singleOf(form.value("TagY"));
    curve.CapMXloc = singleOf(form.value("TagMX"));
    curve.CapMYloc = singleOf(form.value("TagMY"));
    curve.NumPoints = integerOf(form.value("NumPoints"));
    curve.Description = form.value("Description");
}

std::array<float, 2> pointOf(const QString& text)
{
    // Flow is the first comma-separated field, head the second; more are ignored.
    const qsizetype comma = text.indexOf(u',');
    const QStringView all(text);
    if (comma < 0)
        return {Num::parseSingle(all), 0.0f};
    const QStringView rest = all.mid(comma + 1);
    const qsizetype next = rest.indexOf(u',');
    return {Num::parseSingle(all.left(comma)), Num::parseSingle(next < 0 ? rest : rest.left(next))};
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
        const pugi::xml_parse_result parsed = pumpDataXML->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (parsed.status == pugi::status_out_of_memory)
            throw OutOfMemoryException(QStringLiteral("Out of memory while parsing %1").arg(path));
        if (!parsed) {
            // A failed parse keeps whatever it had built; nothing of it may be used.
            pumpDataXML->reset();
            throw CatalogueReadError{};
        }

        spot = 3;
        const pugi::xpath_node_set charts = pumpDataXML->select_nodes("/PumpDataFile/Charts/Chart");
        const CatalogueIndex index(charts);

        spot = 4;
        for (i = 0; i < static_cast<std::int64_t>(charts.size()); ++i) {
            const pugi::xml_node chartNode = charts[static_cast<size_t>(i)].node();
            pumpData.emplace_back();
            ChildTextForms chartForm(chartNode);
            readChartValues(chartForm, pumpData.back());
            const std::string chartName = utf8(pumpData.back().Menu);
            const std::vector<pugi::xml_node>& curveNodes = index.curvesOf(chartName);

            spot = 5;
            for (j = 0; j < pumpData.back().NumCurves; ++j) {
                // The stated count may exceed the curves that the name finds.
                if (j >= static_cast<std::int64_t>(curveNodes.size()))
                    throw CatalogueReadError{};
                ChartDataType& chart = pumpData.back();
                chart.Curve.emplace_back();
                PumpDataType& curve = chart.Curve.back();
                ChildTextForms curveForm(curveNodes[static_cast<size_t>(j)]);
                readCurveValues(curveForm, curve);
                const std::vector<pugi::xml_node>& pointNodes = index.pointsOf(chartName, utf8(curve.Caption));

                spot = 6;
                curve.Data.reserve(pointNodes.size());
                for (k = 0; k < static_cast<std::int64_t>(pointNodes.size()); ++k)
                    curve.Data.push_back(pointOf(ownValue(pointNodes[static_cast<size_t>(k)], "DataPoint")));
                spot = 5;
            }
            spot = 4;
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
        names.append(ownValue(node.node(), "Name"));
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
