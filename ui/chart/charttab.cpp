/*
 * Drives the Chart tab's controls from the pump-chart engine. The constructor builds a ChartList
 * over the tree and two axis-label arrays, and watches the three canvases through an event filter;
 * with formBindsEvents set, the form delivers paints and button presses itself. Chart_Refresh
 * takes a fresh project snapshot and computes the system curve, scale, grid, axis labels, captions
 * and descriptions, then requests a repaint. paintChart and paintLegend only draw from the state
 * that refresh left behind. Find and Clear rewrite the chosen pumps or the find entries and emit
 * choiceEdited, and makeChartTabControls builds a complete control set at fixed window coordinates
 * for a page with no form.
 */
#include "ui/chart/charttab.h"

#include "draw/chart/chartpainter.h"
#include "draw/surface/paintersurface.h"
#include "draw/surface/pictures.h"
#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/pumpfinder.h"
#include "engine/pumpchart/systemcurve.h"
#include "ui/chart/chartlist.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtMath>

using ErrorReportingProperties::guarded;

namespace {

// Returns the widget's font scaled to 85% of its point size, so a 10 pt font becomes 8.5 pt; the
// widget itself is left unchanged.
QFont smallFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

} // namespace

// An axis-number array: the form's own when it gives one, else labels made
// here beside the canvas with member 0's design.
struct ChartTab::LabelArray {
    // lookup returns member i or nullptr, and create appends one new member and returns it. Both
    // come either from the form or from the lambdas below, which work over own.
    std::function<QLabel*(int)> lookup;
    std::function<QLabel*()> create;
    // Labels made here, in creation order, so own[i] is member i. It stays empty when the form
    // supplies the array. Each label is parented to the canvas's parent widget, so Qt deletes it;
    // the vector only indexes it.
    std::vector<QLabel*> own;

    LabelArray(std::function<QLabel*(int)> formLookup, std::function<QLabel*()> formCreate, QWidget* canvas,
               Qt::Alignment align)
    {
        // The form's array is used only when it gives both functions; if it gives just one, the
        // tab falls back to its own array.
        if (formLookup && formCreate) {
            lookup = std::move(formLookup);
            create = std::move(formCreate);
            return;
        }
        // These lambdas capture this, so the array must keep its address after construction;
        // ChartTab holds it through a unique_ptr for that reason.
        lookup = [this](int i) {
            return i >= 0 && i < static_cast<int>(own.size()) ? own[static_cast<std::size_t>(i)] : nullptr;
        };
        create = [this, canvas, align] {
            // Each label is a sibling of the canvas, 30 by 20 pixels, in the small font, and is
            // shown at once.
            auto* label = new QLabel(canvas->parentWidget());
            label->resize(30, 20);
            label->setFont(smallFont(canvas));
            label->setAlignment(align | Qt::AlignVCenter);
            label->show();
            own.push_back(label);
            return label;
        };
    }

    // Member i, made when missing; nothing beyond the cap.
    QLabel* member(int i)
    {
        // Indexes at or beyond kMaxAxisLabels never get a label, so placing stops there.
        if (i >= PumpChart::kMaxAxisLabels)
            return nullptr;
        QLabel* label = lookup(i);
        // create adds one member per call, so the loop keeps creating until lookup(i) finds one:
        // asking an empty array for member 3 makes members 0 through 3. If create returns nullptr,
        // the call returns nullptr.
        while (!label) {
            QLabel* made = create();
            if (!made)
                return nullptr;
            label = lookup(i);
        }
        return label;
    }
};

ChartTab::ChartTab(const ChartTabControls& controls, const ChartTabState& state, QObject* parent)
    : QObject(parent), m_c(controls), m_state(state)
{
    // The list connects its own handlers only when the form does not bind the events.
    m_list = std::make_unique<ChartList>(m_c.lbCharts, m_state.curveList, m_state.pumpData, m_state.pumpDataXML,
                                         !m_c.formBindsEvents);
    m_xLabels = std::make_unique<LabelArray>(m_c.stXaxisLookup, m_c.stXaxisCreate, m_c.cvChart, Qt::AlignHCenter);
    m_yLabels = std::make_unique<LabelArray>(m_c.stYAxisLookup, m_c.stYAxisCreate, m_c.cvChart, Qt::AlignRight);
    // Qt calls direct slots of one signal in connection order, so the chart is refreshed before
    // choiceEdited reaches its listeners.
    connect(m_list.get(), &ChartList::choiceChanged, this, &ChartTab::Chart_Refresh);
    connect(m_list.get(), &ChartList::choiceChanged, this, &ChartTab::choiceEdited);
    // The filter catches Paint and Show on these canvases; null controls are skipped.
    for (QWidget* w : {m_c.cvChart, m_c.cvLegend, m_c.cvTDH})
        if (w)
            w->installEventFilter(this);
    // When the form binds events, the buttons are not connected here; the form calls
    // bbMarkSpecs11_Action and bbMarkSpecs1_Action itself.
    if (m_c.formBindsEvents)
        return;
    if (m_c.bbMarkSpecs11)
        connectGuarded(m_c.bbMarkSpecs11, &QAbstractButton::clicked, this, QStringLiteral("bbMarkSpecs11-Action"),
                       [this] { bbMarkSpecs11_Action(); });
    if (m_c.bbMarkSpecs1)
        connectGuarded(m_c.bbMarkSpecs1, &QAbstractButton::clicked, this, QStringLiteral("bbMarkSpecs1-Action"),
                       [this] { bbMarkSpecs1_Action(); });
}

// Removing the filter keeps canvases that outlive the tab from calling into a destroyed object.
ChartTab::~ChartTab()
{
    for (QWidget* w : {m_c.cvChart, m_c.cvLegend, m_c.cvTDH})
        if (w)
            w->removeEventFilter(this);
}

// Units come from the snapshot of the last refresh, so before the first refresh they are those of
// a default ProjectSnapshot.
Units ChartTab::units() const { return m_project.units; }

QLabel* ChartTab::xAxisLabel(int i) const { return m_xLabels->lookup(i); }
QLabel* ChartTab::yAxisLabel(int i) const { return m_yLabels->lookup(i); }

void ChartTab::Chart_ClearAxisLabels()
{
    guarded(QStringLiteral("Chart_ClearAxisLabels"), [&](std::int64_t&) {
        // Clears the text of every existing label on both axes and creates none: lookup stops at
        // the first missing index. The labels keep their positions.
        for (LabelArray* array : {m_xLabels.get(), m_yLabels.get()})
            for (int i = 0; QLabel* label = array->lookup(i); ++i)
                label->clear();
    });
}

void ChartTab::placeAxisLabels()
{
    // The rectangle is in the parent's coordinates. The tab's own labels are siblings of the
    // canvas, so corners computed from it land correctly.
    const QRect canvas = m_c.cvChart->geometry();
    using Place = std::optional<QPoint> (*)(const QRect&, const QSize&, double);
    // For each tick, fetches or creates the label at tick.index, aligns it, moves it and sets its
    // text. A missing label ends that axis, and any later ticks are dropped.
    const auto place = [&](LabelArray& array, const std::vector<PumpChart::AxisTick>& ticks, Qt::Alignment align,
                           Place topLeft) {
        for (const PumpChart::AxisTick& tick : ticks) {
            QLabel* label = array.member(tick.index);
            if (!label)
                break;
            label->setAlignment(align | Qt::AlignVCenter);
            // When no corner is returned, the label keeps its previous place but still receives
            // the new text.
            if (const std::optional<QPoint> at = topLeft(canvas, label->size(), tick.position))
                label->move(*at);
            label->setText(tick.text);
        }
    };
    place(*m_xLabels, m_grid.xTicks, Qt::AlignHCenter, &PumpChart::xAxisLabelTopLeft);
    place(*m_yLabels, m_grid.yTicks, Qt::AlignRight, &PumpChart::yAxisLabelTopLeft);
}

void ChartTab::Chart_Refresh()
{
    // Failures found here are reported after this event, never in a paint.
    const ErrorReportingProperties::PaintScope queueReports;
    // spot is raised to 1, 2 and 3 as the steps advance; its value marks the last step reached.
    guarded(QStringLiteral("Chart_DrawMain"), [&](std::int64_t& spot) {
        Chart_ClearAxisLabels();
        spot = 1;
        // A new snapshot is taken on each refresh. Without a project function, a default snapshot
        // is used.
        m_project = m_state.project ? m_state.project() : ProjectSnapshot{};
        // Clearing the curve and flag first means a failed or absent system draws no curve rather
        // than a stale one.
        m_haveSystemCurve = false;
        m_state.systemCurve.clear();
        if (m_project.sys) {
            if (std::optional<PumpChart::Curve> curve = PumpChart::Chart_CalcSystemCurve(
                    *m_project.sys, m_project.pressurized, m_project.units, m_project.coeff)) {
                m_state.systemCurve = std::move(*curve);
                m_haveSystemCurve = true;
            }
        }
        spot = 2;
        // The scale considers the system curve only when one was computed this time.
        m_scale = PumpChart::Chart_ChooseScale(m_state.pumpData, m_state.curveList, units(),
                                               m_haveSystemCurve ? &m_state.systemCurve : nullptr);
        // The grid follows the canvas's size at this moment, and the axis labels are placed to
        // match it.
        m_grid = PumpChart::Chart_GridGeometry(m_c.cvChart->size(), m_scale);
        placeAxisLabels();
        Chart_ShowUnitCaptions(units());
        spot = 3;
        if (m_c.efPumpDesc)
            m_c.efPumpDesc->setPlainText(PumpChart::pumpDescriptions(m_state.pumpData, m_state.curveList));
    });
    // The repaint is requested outside guarded, so it happens even when a step threw; the paint
    // then draws whatever was ready.
    m_c.cvChart->update();
}

void ChartTab::Chart_RefreshWhenShown()
{
    if (m_c.cvChart->isVisible())
        Chart_Refresh();
}

void ChartTab::paintChart(QPainter& painter)
{
    const ErrorReportingProperties::PaintScope painting;
    guarded(QStringLiteral("Chart_DrawMain"), [&](std::int64_t&) {
        ChartDraw::ChartInputs in;
        in.pumpData = &m_state.pumpData;
        in.curveList = m_state.curveList;
        in.units = units();
        in.systemCurve = m_haveSystemCurve ? &m_state.systemCurve : nullptr;
        in.designRow = PumpChart::SystemCurveDesignRow;
        in.chartingOK = m_project.chartingOK;
        // The spec point is read from the current text of both fields on each paint, and only when
        // both fields exist.
        if (m_c.efFindPumpGPM && m_c.efFindPumpTDH)
            in.spec = std::make_pair(Num::parseSingle(m_c.efFindPumpGPM->text()),
                                     Num::parseSingle(m_c.efFindPumpTDH->text()));
        // Drawn as a picture of the canvas's points at the screen's pixel
        // density, so that any painter of the canvas can show it.
        const QSize size = m_c.cvChart->size();
        // Example: a 423×581 canvas at ratio 1.5 gets a 635×872 pixel image (634.5 and 871.5
        // rounded up), drawn at logical size 423×581.
        const qreal ratio = m_c.cvChart->devicePixelRatioF();
        auto image = PainterSurface::makePicture(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
        image->setDevicePixelRatio(ratio);
        {
            auto surface = PainterSurface::onImage(image, QColor(Qt::white));
            auto canvas = surface->clip(0, 0, size.width(), size.height());
            ChartDraw::Chart_DrawMain(*canvas, in);
        }
        painter.drawImage(QPointF(0, 0), *image);
    });
}

void ChartTab::paintLegend(QPainter& painter)
{
    const ErrorReportingProperties::PaintScope painting;
    guarded(QStringLiteral(" cvLegend_Paint"), [&](std::int64_t&) {
        const QSize size = m_c.cvLegend->size();
        const qreal ratio = m_c.cvLegend->devicePixelRatioF();
        auto image = PainterSurface::makePicture(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
        image->setDevicePixelRatio(ratio);
        {
            auto surface = PainterSurface::onImage(image, QColor(Qt::white));
            ChartDraw::Chart_DrawLegend(*surface->clip(0, 0, size.width(), size.height()));
        }
        painter.drawImage(QPointF(0, 0), *image);
    });
}

void ChartTab::Chart_ShowUnitCaptions(Units units)
{
    // The units are remembered so that later paints of cvTDH show the same picture.
    m_captionUnits = units;
    if (m_c.stNetDisch)
        m_c.stNetDisch->setText(PumpChart::netDischargeCaption(units));
    if (m_c.setTdhCaption && m_c.cvTDH)
        m_c.setTdhCaption(tdhCaption(units));
    // cvTDH is repainted whether its picture is a form backdrop or is painted here.
    if (m_c.cvTDH)
        m_c.cvTDH->update();
}

void ChartTab::paintTdhCaption()
{
    QPainter p(m_c.cvTDH);
    // Reached only through the filter, when the form gives no setTdhCaption.
    p.drawImage(QPointF(0, 0), tdhCaption(m_captionUnits));
}

// Metric units select the meters picture; any other units select the feet picture.
const QImage& tdhCaption(Units units) { return isMetric(units) ? TDH_Mac_Meters() : TDH_Mac_Feet(); }

bool ChartTab::eventFilter(QObject* watched, QEvent* event)
{
    // Handled paints return true, so the widget's own paint does not also run. With
    // formBindsEvents set, chart and legend paints pass on to the form.
    if (event->type() == QEvent::Paint) {
        if (watched == m_c.cvChart && !m_c.formBindsEvents) {
            QPainter painter(m_c.cvChart);
            paintChart(painter);
            return true;
        }
        if (watched == m_c.cvLegend && !m_c.formBindsEvents) {
            QPainter painter(m_c.cvLegend);
            paintLegend(painter);
            return true;
        }
        if (watched == m_c.cvTDH && !m_c.setTdhCaption) {
            paintTdhCaption();
            return true;
        }
    } else if (event->type() == QEvent::Show && watched == m_c.cvChart) {
        // Brought to the front: the inputs may have changed meanwhile.
        Chart_Refresh();
    }
    // Show events reach here after the refresh, so the canvas still receives them.
    return QObject::eventFilter(watched, event);
}

void ChartTab::bbMarkSpecs11_Action()
{
    // A missing field counts as 0 for the search.
    const auto entry = [](const QLineEdit* field) { return field ? Num::parseSingle(field->text()) : 0.0f; };
    Chart_FindPump(entry(m_c.efFindPumpGPM), entry(m_c.efFindPumpTDH), entry(m_c.efFindPumpTDHPercent));
}

void ChartTab::bbMarkSpecs1_Action()
{
    if (m_c.efFindPumpGPM)
        m_c.efFindPumpGPM->clear();
    if (m_c.efFindPumpTDH)
        m_c.efFindPumpTDH->clear();
    if (m_c.efFindPumpTDHPercent)
        m_c.efFindPumpTDHPercent->setText(QStringLiteral("100"));
    // Clear only resets the fields and emits the signal; it does not refresh the chart.
    emit choiceEdited();
}

void ChartTab::Chart_FindPump(float flow, float tdh, float percent)
{
    // Only the snapshot's units are used. It is read fresh, not taken from the last refresh.
    const ProjectSnapshot project = m_state.project ? m_state.project() : ProjectSnapshot{};
    // The search reports its own failure and leaves the choice as it was.
    const std::optional<QStringList> found =
        PumpChart::Chart_FindPump(m_state.pumpData, flow, tdh, percent, project.units);
    // nullopt means the search failed: the chosen pumps stay as they were and no signal is sent.
    if (!found)
        return;
    // Names are joined with commas, so {"A","B"} gives "A,B" and an empty result gives an empty
    // list.
    m_state.curveList = found->join(u',');
    // The check boxes are brought in line before the refresh reads curveList and before listeners
    // hear choiceEdited.
    m_list->Chart_PumpCheckList();
    Chart_Refresh();
    emit choiceEdited();
    // An emptied chart alone does not say that the search ran and found nothing.
    if (found->isEmpty())
        Globals::DisplayMessageWithin(m_c.cvChart ? m_c.cvChart->window() : nullptr,
                                      QStringLiteral("No pump in the catalogue meets these values."), QString(),
                                      QStringLiteral("OK"), QString(), QString(), 0);
}

ChartTabControls makeChartTabControls(QWidget* page)
{
    // Axis lookups, setTdhCaption and formBindsEvents keep their defaults, so the tab makes its
    // own axis labels, paints cvTDH and connects the buttons.
    ChartTabControls c;
    const auto group = [page](const QString& title, QRect r) {
        auto* g = new QGroupBox(title, page);
        g->setGeometry(r);
        g->setFont(smallFont(page));
        return g;
    };
    // Children of a group are placed in window coordinates less the group's corner.
    const auto in = [](QWidget* parent, QWidget* w, QRect windowRect) {
        w->setGeometry(windowRect.translated(-parent->pos()));
        return w;
    };
    const auto label = [](QWidget* parent, const QString& text, QRect r, Qt::Alignment align) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };

    QGroupBox* choose = group(QStringLiteral("Choose Pumps"), QRect(50, 135, 217, 335));
    c.lbCharts = new QTreeWidget(choose);
    in(choose, c.lbCharts, QRect(58, 157, 202, 305));
    c.lbCharts->setFont(smallFont(page));

    c.cvChart = new QWidget(page);
    c.cvChart->setGeometry(346, 67, 423, 581);
    c.cvTDH = new QWidget(page);
    c.cvTDH->setGeometry(286, 237, 21, 210);
    c.stNetDisch = label(page, QStringLiteral("Net Discharge (gpm)"), QRect(485, 672, 144, 20), Qt::AlignLeft);
    QFont bold = page->font();
    bold.setBold(true);
    c.stNetDisch->setFont(bold);

    QGroupBox* descriptions = group(QString(), QRect(789, 67, 202, 333));
    c.efPumpDesc = new QTextEdit(descriptions);
    in(descriptions, c.efPumpDesc, QRect(796, 73, 188, 321));
    c.efPumpDesc->setReadOnly(true);
    c.efPumpDesc->setFont(smallFont(page));
    label(page, QStringLiteral("Pump Descriptions"), QRect(796, 49, 140, 16), Qt::AlignLeft)->setFont(bold);

    QGroupBox* find = group(QStringLiteral("Find Pumps"), QRect(802, 488, 174, 158));
    in(find, label(find, QStringLiteral("GPM:"), {}, Qt::AlignRight), QRect(807, 525, 39, 20));
    in(find, label(find, QStringLiteral("TDH:"), {}, Qt::AlignRight), QRect(807, 556, 39, 20));
    in(find, label(find, QStringLiteral("+"), {}, Qt::AlignLeft), QRect(906, 555, 12, 20));
    in(find, label(find, QStringLiteral("%"), {}, Qt::AlignLeft), QRect(959, 556, 12, 20));
    c.efFindPumpGPM = new QLineEdit(find);
    in(find, c.efFindPumpGPM, QRect(854, 523, 48, 19));
    c.efFindPumpTDH = new QLineEdit(find);
    in(find, c.efFindPumpTDH, QRect(854, 556, 48, 19));
    c.efFindPumpTDHPercent = new QLineEdit(find);
    in(find, c.efFindPumpTDHPercent, QRect(918, 556, 35, 19));
    c.bbMarkSpecs11 = new QPushButton(QStringLiteral("Find"), find);
    in(find, c.bbMarkSpecs11, QRect(821, 597, 60, 22));
    c.bbMarkSpecs1 = new QPushButton(QStringLiteral("Clear"), find);
    in(find, c.bbMarkSpecs1, QRect(893, 597, 60, 22));
    // With no focus, pressing Find or Clear leaves the keyboard focus in the entry fields.
    for (QAbstractButton* b : {c.bbMarkSpecs11, c.bbMarkSpecs1})
        b->setFocusPolicy(Qt::NoFocus);

    QGroupBox* legend = group(QStringLiteral("Legend"), QRect(50, 479, 217, 165));
    const char* captions[] = {
        "System Curve:", "Pump Curve:", "Pump Optimal Range:", "Curve Intersection:", "Design Point:", "Pump Spec:"};
    // The six captions sit 20 pixels apart, from y 505 to 605, beside cvLegend, which spans 505 to
    // 627.
    for (int k = 0; k < 6; ++k)
        in(legend, label(legend, QString::fromLatin1(captions[k]), {}, Qt::AlignRight),
           QRect(73, 505 + 20 * k, 120, 20))
            ->setFont(smallFont(page));
    c.cvLegend = new QWidget(legend);
    in(legend, c.cvLegend, QRect(205, 505, 36, 122));
    return c;
}
