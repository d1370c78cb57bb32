#!/usr/bin/env python3
"""Writes the pump catalogue PumpData.xml.

The pumps are our own designs: three families of effluent and dosing pumps
whose curves follow the usual shapes (single-stage centrifugals that droop
gently from shut-off, multi-stage turbines that fall away steeply), plus a few
retired models behind the "Discontinued Models" heading.

    python3 tools/make_pumpdata.py                 # rewrites resources/PumpData.xml
    python3 tools/make_pumpdata.py --out FILE      # writes elsewhere
    python3 tools/make_pumpdata.py --check FILE    # exit 1 when FILE differs
    python3 tools/make_pumpdata.py --curves 5000 --out big.xml   # benchmark catalogue

Values are written in tenths of gpm and tenths of feet (tenths of L/s and of
metres for the metric axes). Every value element uses a bare start tag, and
the chart's and curve's own Name stands before anything nested.

Each caption box hangs from a point on its own curve (as the chart smooths and
scales it), clear of the chart's other curves and captions, in both unit
systems. The box is sized for the largest text the chart's captions are set in
relative to the chart: the program's own pictures are 72 dpi, but a picture at
96 dpi sets the same captions a third larger, and the places keep room for that.
"""

import argparse
import math
import os
import sys

VERSION = "2026.12"
GPM_TO_LPS = 3.7854118 / 60.0
FT_TO_M = 0.3048


def nice_step(span, divisions, steps):
    """The smallest step from `steps` that covers `span` in at most `divisions` steps."""
    for s in steps:
        if span / s <= divisions:
            return s
    return steps[-1]


def axis(max_value, steps, divisions=8, minor_parts=5):
    """Full scale, major and minor step, all in tenths."""
    major = nice_step(max_value, divisions, steps)
    full = math.ceil(max_value / major - 1e-9) * major
    major10 = round(major * 10)
    # Minor lines split a major step evenly, into fifths where tenths allow.
    parts = next(p for p in (minor_parts, 2, 1) if major10 % p == 0)
    return (round(full * 10), major10, major10 // parts)


US_FLOW_STEPS = [2, 5, 10, 20, 25, 50]
US_HEAD_STEPS = [5, 10, 20, 25, 50, 100]
M_FLOW_STEPS = [0.1, 0.2, 0.5, 1.0, 2.0, 5.0]
M_HEAD_STEPS = [1, 2, 5, 10, 20, 25, 50]


def centrifugal(shutoff, runout, rise, points):
    """Single-stage head curve: a slight rise from shut-off, then a parabolic droop.

    Ends at about a tenth of the shut-off head, where catalogues stop drawing."""
    end = runout * 0.95
    out = []
    for i in range(points):
        q = end * i / (points - 1)
        x = q / runout
        h = shutoff * (1 + rise * x - (1 + rise) * x * x)
        out.append((q, max(h, 0.0)))
    return out


def turbine(shutoff, runout, points):
    """Multi-stage head curve: flat near shut-off, falling away steeply near run-out."""
    end = runout * 0.97
    out = []
    for i in range(points):
        q = end * i / (points - 1)
        x = q / runout
        h = shutoff * (1 - 0.18 * x - 0.82 * x ** 2.4)
        out.append((q, max(h, 0.0)))
    return out


def head_at(curve, q):
    for (q0, h0), (q1, h1) in zip(curve, curve[1:]):
        if q0 <= q <= q1:
            return h0 + (h1 - h0) * (q - q0) / (q1 - q0) if q1 > q0 else h0
    return curve[-1][1]


class Pump:
    def __init__(self, caption, points, description):
        self.caption = caption
        self.points = points  # (gpm, ft)
        self.description = description


class Chart:
    def __init__(self, name, pumps, optimal=(0.0, 0.0)):
        self.name = name
        self.pumps = pumps
        self.optimal = optimal  # gpm


# ---- The families ---------------------------------------------------------

HP = ["1/3", "1/2", "3/4", "1", "1-1/2", "2", "3", "5"]


def orvane_ec():
    """Orvane EC: single-stage submersible effluent pumps, vortex impeller."""
    classes = [
        # nominal gpm, run-out, shut-off heads of the models
        (20, 34, [21, 28, 36, 44, 52]),
        (40, 62, [24, 33, 42, 55, 68, 80]),
        (70, 104, [26, 37, 49, 62, 76]),
        (110, 152, [30, 42, 56, 71, 88, 104]),
    ]
    charts = []
    for nominal, runout, shutoffs in classes:
        pumps = []
        for n, h0 in enumerate(shutoffs):
            hp = HP[min(n + (1 if nominal >= 70 else 0), len(HP) - 1)]
            model = "EC%d-%02d" % (nominal, h0)
            run = runout * (0.86 + 0.04 * n)
            pts = centrifugal(h0, run, 0.08, 8)
            best_q = run * 0.55
            desc = "|".join([
                "Orvane %s effluent pump" % model,
                "%s HP, %s V, single phase" % (hp, "115" if n < 2 else "230"),
                "2 in. discharge, passes 3/4 in. solids",
                "Shut-off head %d ft, best efficiency %.0f gpm at %.0f ft" % (h0, best_q, head_at(pts, best_q)),
            ])
            pumps.append(Pump(model, pts, desc))
        charts.append(Chart("Orvane EC %d GPM Effluent" % nominal, pumps, (runout * 0.2, runout * 0.8)))
    return charts


def kestlin_ht():
    """Kestlin HT: multi-stage turbine effluent pumps for long or steep transport lines."""
    classes = [
        # nominal gpm, run-out, head per stage, stage counts
        (10, 16, 15.5, [6, 9, 12, 15, 19, 23, 28]),
        (20, 31, 13.0, [5, 8, 11, 14, 18, 22]),
        (30, 45, 11.5, [4, 6, 9, 12, 16, 20, 25]),
        (50, 72, 10.0, [3, 5, 7, 10, 13, 17]),
        (75, 108, 9.0, [2, 4, 6, 8, 11, 14]),
    ]
    charts = []
    for nominal, runout, per_stage, stages in classes:
        pumps = []
        for n, st in enumerate(stages):
            h0 = per_stage * st
            model = "HT%d-%d" % (nominal, st)
            hp = HP[min(1 + n, len(HP) - 1)]
            pts = turbine(h0, runout, 9 if n % 2 else 10)
            best_q = runout * 0.6
            desc = "|".join([
                "Kestlin %s turbine effluent pump" % model,
                "%d stages, %s HP, 230 V" % (st, hp),
                "4 in. well casing, stainless shell and shaft",
                "Shut-off head %.0f ft, best efficiency %.0f gpm at %.0f ft" % (h0, best_q, head_at(pts, best_q)),
            ])
            pumps.append(Pump(model, pts, desc))
        charts.append(Chart("Kestlin HT %d GPM Turbine" % nominal, pumps, (runout * 0.3, runout * 0.85)))
    return charts


def tamsry_ds():
    """Tamsry DS: small dosing pumps for sand filters and drip dosing tanks."""
    classes = [
        ("Low Head", 26, [19, 23, 27, 31]),
        ("Medium Head", 30, [38, 46, 54, 63, 72]),
        ("High Head", 22, [80, 92, 104, 118]),
    ]
    charts = []
    for title, runout, shutoffs in classes:
        pumps = []
        for n, h0 in enumerate(shutoffs):
            model = "DS%s%d" % (title[0], h0)
            pts = (centrifugal(h0, runout * (0.9 + 0.05 * n), 0.04, 7) if h0 < 70
                   else turbine(h0, runout * (0.9 + 0.05 * n), 8))
            desc = "|".join([
                "Tamsry %s dosing pump" % model,
                "%s HP, 115 V, single phase" % HP[min(n, 3)],
                "1-1/4 in. discharge, for filtered effluent only",
                "Shut-off head %d ft" % h0,
            ])
            pumps.append(Pump(model, pts, desc))
        charts.append(Chart("Tamsry DS %s Dosing" % title, pumps, (runout * 0.15, runout * 0.75)))
    return charts


def retired():
    """Models no longer made, kept so that old projects still find their curves."""
    charts = []
    pumps = []
    for n, h0 in enumerate([22, 31, 40, 49]):
        model = "EC30-M%d" % (n + 1)
        pts = centrifugal(h0, 46 * (0.88 + 0.05 * n), 0.06, 7)
        pumps.append(Pump(model, pts, "|".join([
            "Orvane %s effluent pump (retired)" % model,
            "Replaced by the EC40 range",
            "Shut-off head %d ft" % h0,
        ])))
    charts.append(Chart("Orvane EC 30 GPM Mark I", pumps, (9.0, 37.0)))
    pumps = []
    for n, st in enumerate([7, 10, 14, 18]):
        model = "HT15-%dR" % st
        pts = turbine(14.0 * st, 24 * (0.95 + 0.03 * n), 8)
        pumps.append(Pump(model, pts, "|".join([
            "Kestlin %s turbine effluent pump (retired)" % model,
            "%d stages, replaced by the HT20 range" % st,
            "Shut-off head %.0f ft" % (14.0 * st),
        ])))
    charts.append(Chart("Kestlin HT 15 GPM Early Turbine", pumps, (7.0, 20.0)))
    return charts


# ---- Caption placement ----------------------------------------------------

# The Chart tab's canvas and caption font, 9 point Helvetica. The program's
# pictures are 72 dpi, 9 pixels to the em, but a picture at 96 dpi sets the
# same captions a third larger, 12 pixels to the em, and the places keep room
# for that: there the box is the text plus a 5 pixel margin each side, and a
# line with its descent plus a pixel (16 pixels in all; 15 at 72 dpi).
CANVAS_W, CANVAS_H = 423, 581
CAPTION_EM = 12.0
CAPTION_MARGIN = 5
CAPTION_HEIGHT = 16
# Room kept around a box for other fonts and thicker printed frames, and the
# clearance from other curves and boxes, in canvas pixels.
BOX_SLACK_W, BOX_SLACK_H = 6, 4
CLEARANCE = 4
# Advance widths in em of the Helvetica-metric faces (Liberation Sans, Arial).
GLYPH_EM = {c: 0.556 for c in "0123456789"}
GLYPH_EM.update({"-": 0.333, "C": 0.722, "D": 0.722, "E": 0.667, "H": 0.722, "L": 0.556, "M": 0.833,
                 "R": 0.722, "S": 0.667, "T": 0.611})
LITRES_PER_GALLON = 3.7854118


def hermite(p0, p1, p2, p3, t):
    m1 = (p1 - p0) / 2 + (p2 - p1) / 2
    m2 = (p2 - p1) / 2 + (p3 - p2) / 2
    t2, t3 = t * t, t * t * t
    return (2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * m1 + (t3 - t2) * m2 + (-2 * t3 + 3 * t2) * p2


def smoothed(rows):
    """The curve as the chart draws it: three Hermite points inside each segment."""
    out = []
    last = len(rows) - 1
    for i in range(last):
        (x0, y0), (x1, y1) = rows[i], rows[i + 1]
        slope = (y1 - y0) / (x1 - x0)
        y_prev = y0 - slope if i == 0 else rows[i - 1][1]
        y_next = y1 + slope if i + 1 == last else rows[i + 2][1]
        out.append((x0, y0))
        for j in (1, 2, 3):
            t = j / 4.0
            out.append((x0 + (x1 - x0) * t, hermite(y_prev, y0, y1, y_next, t)))
    out.append(rows[-1])
    return out


def box_size(caption):
    width = sum(GLYPH_EM.get(c, 0.75) for c in caption) * CAPTION_EM
    return (width + 2 * CAPTION_MARGIN + BOX_SLACK_W, CAPTION_HEIGHT + BOX_SLACK_H)


def segment_meets_rect(a, b, rect):
    """True when segment ab touches the rectangle (left, top, right, bottom)."""
    left, top, right, bottom = rect
    (x0, y0), (x1, y1) = a, b
    t0, t1 = 0.0, 1.0
    dx, dy = x1 - x0, y1 - y0
    for p, q in ((-dx, x0 - left), (dx, right - x0), (-dy, y0 - top), (dy, bottom - y0)):
        if p == 0:
            if q < 0:
                return False
        else:
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
            if t0 > t1:
                return False
    return True


def rects_meet(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def place_captions(pumps, xsize, ysize, to_display):
    """Caption points in chart tenths, one per pump, on the canvas of the given axes.

    to_display maps a catalogue point (tenths of gpm and ft) to chart tenths."""
    sx, sy = CANVAS_W / xsize, CANVAS_H / ysize
    lines = []
    for pump in pumps:
        rows = [(round(q * 10), round(h * 10)) for q, h in pump.points]
        lines.append([to_display(p) for p in smoothed(rows)])
    pixels = [[(x * sx, (ysize - y) * sy) for x, y in line] for line in lines]
    count = len(pumps)
    placed = []
    points = []
    for n, pump in enumerate(pumps):
        w, h = box_size(pump.caption)
        line = lines[n]
        run = line[-1][0]
        # Neighbours start their search at staggered flows, left of the steep ends.
        target = run * (0.22 + 0.3 * n / max(count - 1, 1))
        candidates = []
        for (xa, ya), (xb, yb) in zip(line, line[1:]):
            for k in range(8):
                t = k / 8.0
                candidates.append((xa + (xb - xa) * t, ya + (yb - ya) * t))
        candidates.sort(key=lambda p: (abs(p[0] - target), p[0]))
        for x, y in candidates:
            left, top = x * sx, (ysize - y) * sy
            box = (left, top, left + w, top + h)
            if left < CLEARANCE or top < CLEARANCE or box[2] > CANVAS_W - CLEARANCE or \
                    box[3] > CANVAS_H - CLEARANCE:
                continue
            around = (box[0] - CLEARANCE, box[1] - CLEARANCE, box[2] + CLEARANCE, box[3] + CLEARANCE)
            if any(rects_meet(around, other) for other in placed):
                continue
            if any(segment_meets_rect(a, b, around)
                   for m, other in enumerate(pixels) if m != n for a, b in zip(other, other[1:])):
                continue
            placed.append(box)
            points.append((x, y))
            break
        else:
            raise RuntimeError("no place for the caption of %s" % pump.caption)
    return points


def us_point(p):
    return p


def metric_point(p):
    return (p[0] * LITRES_PER_GALLON / 60.0, p[1] * FT_TO_M)


# ---- Writing --------------------------------------------------------------

def tenths(v):
    return str(int(round(v * 10)))


def place(v):
    """A caption coordinate, already in tenths, to the hundredth of a tenth."""
    text = "%.2f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def chart_xml(chart, out, placed=True):
    if chart.pumps:
        max_q = max(p.points[-1][0] for p in chart.pumps)
        max_h = max(max(h for _, h in p.points) for p in chart.pumps)
    else:
        max_q, max_h = 10.0, 10.0
    xs, xmaj, xmin = axis(max_q * 1.05, US_FLOW_STEPS)
    ys, ymaj, ymin = axis(max_h * 1.12, US_HEAD_STEPS)
    mxs, mxmaj, mxmin = axis(max_q * 1.05 * GPM_TO_LPS, M_FLOW_STEPS)
    mys, mymaj, mymin = axis(max_h * 1.12 * FT_TO_M, M_HEAD_STEPS)
    out.append('    <Chart name="%s">' % chart.name)
    for tag, value in [
        ("Name", chart.name),
        ("Xaxis", xs), ("Yaxis", ys), ("Xmajor", xmaj), ("Ymajor", ymaj), ("Xminor", xmin), ("Yminor", ymin),
        ("MXaxis", mxs), ("MYaxis", mys), ("MXmajor", mxmaj), ("MYmajor", mymaj),
        ("MXminor", mxmin), ("MYminor", mymin),
        ("CurveLimitLow", tenths(chart.optimal[0])), ("CurveLimitHigh", tenths(chart.optimal[1])),
        ("NumCurves", len(chart.pumps)),
    ]:
        out.append("      <%s>%s</%s>" % (tag, value, tag))
    count = len(chart.pumps)
    if placed and chart.pumps:
        us = place_captions(chart.pumps, xs, ys, us_point)
        metric = place_captions(chart.pumps, mxs, mys, metric_point)
    for n, pump in enumerate(chart.pumps):
        if placed:
            tags = [place(us[n][0]), place(us[n][1]), place(metric[n][0]), place(metric[n][1])]
        else:
            # The benchmark's copies keep the plain staggered labels above their curves.
            run = pump.points[-1][0]
            q_tag = run * (0.30 + 0.45 * (n / max(count - 1, 1)))
            h_tag = head_at(pump.points, q_tag) + ys / 10 * 0.07
            tags = [tenths(q_tag), tenths(h_tag), tenths(q_tag * GPM_TO_LPS), tenths(h_tag * FT_TO_M)]
        out.append('      <Curve name="%s">' % pump.caption)
        for tag, value in [
            ("Name", pump.caption),
            ("TagX", tags[0]), ("TagY", tags[1]), ("TagMX", tags[2]), ("TagMY", tags[3]),
            ("NumPoints", len(pump.points)),
            ("Description", pump.description),
        ]:
            out.append("        <%s>%s</%s>" % (tag, value, tag))
        out.append("        <Data>")
        for q, h in pump.points:
            out.append("          <DataPoint>%s,%s</DataPoint>" % (tenths(q), tenths(h)))
        out.append("        </Data>")
        out.append("      </Curve>")
    out.append("    </Chart>")


def catalogue(charts, placed=True):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<PumpDataFile>", "  <Version>%s</Version>" % VERSION,
           "  <Charts>"]
    for chart in charts:
        chart_xml(chart, out, placed)
    out.append("  </Charts>")
    out.append("</PumpDataFile>")
    return "\n".join(out) + "\n"


def shipped_charts():
    return orvane_ec() + kestlin_ht() + tamsry_ds() + [Chart("Discontinued Models", [])] + retired()


def large_charts(curves):
    """At least `curves` curves, the shipped families repeated under set numbers."""
    live = orvane_ec() + kestlin_ht() + tamsry_ds()
    charts = []
    total = 0
    copy = 0
    while total < curves:
        copy += 1
        for chart in live:
            if total >= curves:
                break
            pumps = [Pump("%s-S%d" % (p.caption, copy), p.points, p.description)
                     for p in chart.pumps[:curves - total]]
            charts.append(Chart("%s Set %d" % (chart.name, copy), pumps, chart.optimal))
            total += len(pumps)
    return charts + [Chart("Discontinued Models", [])] + retired()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "resources", "PumpData.xml")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", metavar="FILE", help="compare with FILE instead of writing")
    parser.add_argument("--curves", type=int, default=0, help="write a large catalogue of at least this many curves")
    args = parser.parse_args()
    text = catalogue(large_charts(args.curves), placed=False) if args.curves > 0 else catalogue(shipped_charts())
    if args.check:
        with open(args.check, encoding="utf-8") as f:
            if f.read() != text:
                print("%s differs from the generated catalogue" % args.check, file=sys.stderr)
                return 1
        return 0
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
