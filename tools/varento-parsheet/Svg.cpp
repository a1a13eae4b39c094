// The picture of a run: the win distribution on a log scale and the running
// return with its 95 % band over the run, in one self-contained SVG.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Report.h"

namespace vs::parsheet {

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Covers text content; quotes pass unchanged, so the result isn't fit for an attribute value.
std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '&') o += "&amp;";
        else o += c;
    }
    return o;
}

std::string text(double x, double y, const std::string& s, const char* anchor = "start", int size = 12) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\">" + escape(s) + "</text>\n";
}

struct RunPoint {
    double spins, rtp;
};

// The running return over the run, sessions in order, thinned to some hundred points.
std::vector<RunPoint> runningReturn(const Tally& t) {
    // Points hold totals within their session, so the closing totals of the sessions before are
    // carried as an offset: after a first session of 1000 spins, a point at 500 in the second
    // lands at 1500. This needs the series sorted by session, each closing with its full totals.
    std::vector<RunPoint> pts;
    double offSpins = 0, offStake = 0, offWon = 0;
    std::int64_t session = -1;
    double lastSpins = 0, lastStake = 0, lastWon = 0;
    for (const auto& c : t.series) {
        if (c.session != session) {
            offSpins += lastSpins;
            offStake += lastStake;
            offWon += lastWon;
            session = c.session;
        }
        lastSpins = static_cast<double>(c.spins);
        lastStake = static_cast<double>(c.stake);
        lastWon = static_cast<double>(c.won);
        const double stake = offStake + lastStake;
        // No return exists without a stake, so such a point is dropped.
        if (stake > 0) pts.push_back({offSpins + lastSpins, (offWon + lastWon) / stake});
    }
    constexpr std::size_t kMax = 800;
    if (pts.size() > kMax) {
        std::vector<RunPoint> thin;
        // Spreads 800 picks evenly over the points, ends included: i = 799 picks the last one,
        // whose spins set the chart's width.
        for (std::size_t i = 0; i < kMax; ++i) thin.push_back(pts[i * (pts.size() - 1) / (kMax - 1)]);
        pts = std::move(thin);
    }
    return pts;
}

}  // namespace

std::string resultSvg(const Result& r) {
    const Tally& t = r.sums;
    const double W = 900;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"720\" viewBox=\"0 0 900 720\" "
                    "font-family=\"sans-serif\">\n<rect width=\"900\" height=\"720\" fill=\"#ffffff\"/>\n";
    std::string title = r.run.game + ", seed " + std::to_string(r.run.seed) + ", " + std::to_string(t.paidSpins) +
                        " paid spins, pool " + (r.run.unlimitedPool ? std::string("unlimited") : num(r.run.pool)) +
                        (r.partial ? " (PARTIAL)" : "");
    s += text(W / 2, 24, title, "middle", 15);

    // Win distribution: share of paid spins per bucket, log scale from 1e-9 to 1.
    const double x0 = 80, y0 = 60, pw = 780, ph = 230;
    s += text(x0, y0 - 10, "Round wins in total bets: share of paid spins (log scale)", "start", 13);
    const double lo = -9;
    // Both logs are negative or 0, so shares run downwards from the top: 1 gives y 60, 1e-3 gives
    // 60 + 230 * 3 / 9 = 136.67, and 1e-9 or less the base line at 290.
    auto ly = [&](double share) { return y0 + ph * (std::log10(std::max(share, 1e-9)) / lo); };
    for (int d = 0; d >= -9; --d) {
        const double y = ly(std::pow(10.0, d));
        s += "<line x1=\"" + num(x0) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x0 + pw) + "\" y2=\"" + num(y) +
             "\" stroke=\"#dddddd\"/>\n";
        s += text(x0 - 6, y + 4, "1e" + std::to_string(d), "end", 10);
    }
    const double bw = pw / kBuckets;
    // An empty tally divides by 1 in place of 0.
    const double n = t.paidSpins > 0 ? static_cast<double>(t.paidSpins) : 1;
    for (int b = 0; b < kBuckets; ++b) {
        const double share = static_cast<double>(t.buckets[static_cast<std::size_t>(b)]) / n;
        const double x = x0 + b * bw + 6;
        if (share > 0) {
            const double top = ly(share);
            s += "<rect x=\"" + num(x) + "\" y=\"" + num(top) + "\" width=\"" + num(bw - 12) + "\" height=\"" +
                 num(y0 + ph - top) + "\" fill=\"#3b6fb6\"/>\n";
        }
        s += text(x + (bw - 12) / 2, y0 + ph + 16, bucketName(b), "middle", 10);
    }

    // Running return with its 95 % band, and the exact figure.
    const double rx0 = 80, ry0 = 370, rw = 780, rh = 300;
    s += text(rx0, ry0 - 14, "Running return with its 95 % band; dashed: exact, unlimited pool", "start", 13);
    const auto pts = runningReturn(t);
    const double rtp = t.stake > 0 ? toDouble(t.won) / toDouble(t.stake) : 0;
    const double stake = t.paidSpins > 0 ? toDouble(t.stake) / n : 1;
    // Standard deviation of one spin's return, from the mean square less the squared mean: at
    // stake 10, winning 20 every second spin gives 200 / 100 - 1 = 1. The max keeps a rounding
    // error below 0 out of the square root. Dividing by the mean stake relies on the spins having
    // an equal one.
    const double sd = std::sqrt(std::max(0.0, toDouble(t.wonSq) / (stake * stake) / n - rtp * rtp));
    const double exact = r.exact.totalRtp * doubleUpFactor(r.run.gambleSteps);
    // Starting from the exact figure keeps the dashed line inside the scale.
    double ymin = exact, ymax = exact;
    const double total = pts.empty() ? 1 : pts.back().spins;
    // The band of the first few points is wide: the scale follows the last nine tenths of the run.
    for (const auto& p : pts)
        if (p.spins >= total / 10) {
            // Half the 95 % band shrinks with the root of the spins: sd 5 after 1,000,000 spins
            // gives 1.96 * 5 / 1000 = 0.0098.
            const double half = 1.96 * sd / std::sqrt(p.spins);
            ymin = std::min(ymin, p.rtp - half);
            ymax = std::max(ymax, p.rtp + half);
        }
    // A flat run, or one with no points, gets a range of at least 0.001, so py doesn't divide by
    // 0.
    if (ymax - ymin < 1e-3) {
        ymin -= 5e-4;
        ymax += 5e-4;
    }
    const double pad = (ymax - ymin) * 0.1;
    ymin -= pad;
    ymax += pad;
    auto px = [&](double spins) { return rx0 + rw * spins / total; };
    // Turns the value upside down, as y grows downwards in SVG, and clamps it so that the wide
    // early band is cut at the frame.
    auto py = [&](double v) { return ry0 + rh * (1 - (std::clamp(v, ymin, ymax) - ymin) / (ymax - ymin)); };
    s += "<rect x=\"" + num(rx0) + "\" y=\"" + num(ry0) + "\" width=\"" + num(rw) + "\" height=\"" + num(rh) +
         "\" fill=\"none\" stroke=\"#999999\"/>\n";
    for (int i = 0; i <= 4; ++i) {
        const double v = ymin + (ymax - ymin) * i / 4;
        s += text(rx0 - 6, py(v) + 4, num(v * 100) + " %", "end", 10);
    }
    s += text(rx0, ry0 + rh + 16, "0", "middle", 10);
    s += text(rx0 + rw, ry0 + rh + 16, std::to_string(static_cast<long long>(total)) + " paid spins", "end", 10);
    if (!pts.empty()) {
        std::string band = "<polygon fill=\"#3b6fb6\" fill-opacity=\"0.2\" points=\"";
        // The upper edge runs forwards and the lower one back, so the points close into one
        // outline.
        for (const auto& p : pts) band += num(px(p.spins)) + "," + num(py(p.rtp + 1.96 * sd / std::sqrt(p.spins))) + " ";
        for (auto it = pts.rbegin(); it != pts.rend(); ++it)
            band += num(px(it->spins)) + "," + num(py(it->rtp - 1.96 * sd / std::sqrt(it->spins))) + " ";
        s += band + "\"/>\n";
        std::string line = "<polyline fill=\"none\" stroke=\"#1d3f73\" stroke-width=\"1.5\" points=\"";
        for (const auto& p : pts) line += num(px(p.spins)) + "," + num(py(p.rtp)) + " ";
        s += line + "\"/>\n";
    }
    // Drawn last, so it lies over band and curve.
    s += "<line x1=\"" + num(rx0) + "\" y1=\"" + num(py(exact)) + "\" x2=\"" + num(rx0 + rw) + "\" y2=\"" +
         num(py(exact)) + "\" stroke=\"#c0392b\" stroke-dasharray=\"6,4\"/>\n";
    s += "</svg>\n";
    return s;
}

}  // namespace vs::parsheet
