// The picture of a run: the win distribution on a log scale, each bucket's
// share and part of the return written on its bar, and the running return
// from the first spin on a log scale of spins with its 95 % band, the exact
// figure where it applies. One self-contained SVG.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Figures.h"

namespace vs::parsheet {

namespace {

std::string num(double v) { return format("%.2f", v); }

// Makes a string fit for element content. Quotes stay as they are, so the result does not suit an
// attribute value. Going character by character keeps the ampersand of an inserted entity from
// being escaped again.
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

std::string text(double x, double y, const std::string& s, const char* anchor = "start", int size = 12,
                  const std::string& extra = "") {
    // Only s is escaped. The extra attributes go in verbatim right after a closing quote, so they
    // must begin with a space.
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\"" + extra + ">" + escape(s) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
           style + "/>\n";
}

std::string verticalTitle(double x, double y, const std::string& s) {
    // Turns the text around its own anchor point, so it stays centred on (x, y) and reads upwards.
    return text(x, y, s, "middle", 12, " transform=\"rotate(-90 " + num(x) + " " + num(y) + ")\"");
}

// A step of 1, 2 or 5 times a power of ten that cuts range into about `parts`.
double roundStep(double range, int parts) {
    // The range must be positive, since its logarithm is taken. For 0.05 in 6 parts raw is
    // 0.00833, p is 0.001 and m is 8.33, which rounds to 10 and gives a step of 0.01.
    const double raw = range / parts;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / p;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * p;
}

// A share as a percentage with three figures at most: "98.1 %", "0.0123 %", "10 %".
std::string percent(double share) {
    if (share <= 0) return "0 %";
    // The first digit's place sets the decimals: 98.1 has its first digit in the tens and gets
    // one, 0.0123 gets four.
    const int digits = std::max(0, 2 - static_cast<int>(std::floor(std::log10(share * 100))));
    std::string s = format("%.*f", std::min(digits, 12), share * 100);
    // Zeros are stripped only behind a decimal point; otherwise "100" would shrink to "1".
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s + " %";
}

// A percentage tick: as many decimals as the step needs.
std::string tickPercent(double v, double step) {
    // A step of 0.005 is 0.5 %, so ticks get one decimal; 0.01 is 1 % and needs none. The small
    // addend keeps a logarithm that falls just under a whole number from costing an extra decimal.
    const int digits = std::max(0, -static_cast<int>(std::floor(std::log10(step * 100) + 1e-9)));
    return format("%.*f %%", digits, v * 100);
}

std::string powerOfTen(int d) {
    if (d <= 3) return format("%.0f", std::pow(10.0, d));
    return "1e" + std::to_string(d);
}

std::string shareDecade(int d) {
    if (d >= -6) return percent(std::pow(10.0, d));
    // The exponent grows by two because the label is in percent: a share of 1e-7 reads "1e-5 %".
    return "1e" + std::to_string(d + 2) + " %";
}

std::string distribution(const Result& r, const Figures& f) {
    const Tally& t = r.sums;
    const double x0 = 90, y0 = 60, pw = 770, ph = 250;
    std::string s = text(x0, y0 - 14, "Round wins: share of paid spins (log scale) and part of the return", "start", 13);
    // The scale reaches one decade below the rarest bucket that occurred.
    double rarest = 1;
    // Empty buckets are passed over, since zero has no place on a log scale.
    for (const auto& b : f.buckets)
        if (b.value > 0) rarest = std::min(rarest, b.value);
    // A rarest share of 0.003 gives -4. The result is -1 or lower, so the division by low in ly is
    // never by zero.
    const int low = std::min(-1, static_cast<int>(std::floor(std::log10(rarest))) - 1);
    // A share of 1 maps to the top edge and 10^low to the bottom; with low = -4 a share of 0.01
    // sits halfway down. Smaller shares are held at the bottom edge.
    auto ly = [&](double share) { return y0 + ph * (std::log10(std::max(share, std::pow(10.0, low))) / low); };
    for (int d = 0; d >= low; --d) {
        const double y = ly(std::pow(10.0, d));
        s += line(x0, y, x0 + pw, y, "stroke=\"#dddddd\"");
        s += text(x0 - 6, y + 4, shareDecade(d), "end", 10);
    }
    s += "<rect x=\"" + num(x0) + "\" y=\"" + num(y0) + "\" width=\"" + num(pw) + "\" height=\"" + num(ph) +
         "\" fill=\"none\" stroke=\"#999999\"/>\n";
    // Eleven buckets share 770 units, 70 each; a 6 unit margin on both sides leaves bars 58 wide.
    const double bw = pw / kBuckets;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        const double share = f.buckets[b].value;
        const double x = x0 + static_cast<double>(b) * bw + 6, mid = x + (bw - 12) / 2;
        // An empty bucket keeps this bottom position, so its "none" label stands just above the
        // axis.
        double top = y0 + ph;
        if (share > 0) {
            top = ly(share);
            s += "<rect x=\"" + num(x) + "\" y=\"" + num(top) + "\" width=\"" + num(bw - 12) + "\" height=\"" +
                 num(y0 + ph - top) + "\" fill=\"#3b6fb6\"/>\n";
        }
        // Written inside a tall bar, above a short one.
        const bool inside = y0 + ph - top > 40;
        // Leaves room for two lines of text, the second 12 units lower: both fit inside a tall
        // bar, or both end above a short one.
        const double ty = inside ? top + 14 : top - 20;
        const char* colour = inside ? " fill=\"#ffffff\"" : " fill=\"#222222\"";
        s += text(mid, ty, t.buckets[b] > 0 ? percent(share) : "none", "middle", 10, colour);
        // Bucket 0 holds the rounds without a win, so it has no part in the return.
        if (b > 0 && t.buckets[b] > 0) s += text(mid, ty + 12, "RTP " + percent(f.bucketRtp[b]), "middle", 9, colour);
        s += text(mid, y0 + ph + 16, bucketName(static_cast<int>(b)), "middle", 10);
    }
    s += text(x0 + pw / 2, y0 + ph + 36, "round win, in total bets", "middle", 12);
    s += verticalTitle(24, y0 + ph / 2, "share of paid spins");
    return s;
}

std::string runningReturn(const Result& r, const Figures& f) {
    const Tally& t = r.sums;
    const double x0 = 90, y0 = 400, pw = 770, ph = 270;
    std::string s = text(x0, y0 - 14, "Running return from the first paid spin, with its 95 % band", "start", 13);
    const auto& pts = t.series;
    // Returns before the code below reads the last checkpoint.
    if (pts.empty()) return s + text(x0 + pw / 2, y0 + ph / 2, "no complete checkpoint to draw", "middle", 12);
    // At least 10 spins, so that the axis spans one decade or more and px does not divide by zero.
    const double total = static_cast<double>(std::max<std::int64_t>(pts.back().spin, 10));
    const double decades = std::ceil(std::log10(total));
    // Spin 1 lies on the left edge. With 2,000,000 spins the axis is rounded up to 7 decades, so
    // the curve ends short of the right edge.
    auto px = [&](double spins) { return x0 + pw * std::log10(spins) / decades; };
    auto rtpAt = [](const Checkpoint& c) { return c.stake > 0 ? toDouble(c.won) / toDouble(c.stake) : 0.0; };
    // The half width shrinks with the root of the spins: a hundred times the spins leaves a tenth
    // of it.
    auto half = [&](const Checkpoint& c) { return kZ95 * f.sd / std::sqrt(static_cast<double>(c.spin)); };

    // The scale holds the whole line and every figure drawn beside it; only
    // the band, widest at the first spins, may leave the frame.
    const bool limited = !r.run.unlimitedPool;
    // Starts from the exact figure even for a limited pool, because its line is drawn in both
    // cases.
    double lo = f.exactTotal, hi = f.exactTotal;
    for (const auto& c : pts) {
        lo = std::min(lo, rtpAt(c));
        hi = std::max(hi, rtpAt(c));
    }
    if (limited) {
        lo = std::min(lo, f.rtp.lo);
        hi = std::max(hi, f.rtp.hi);
    }
    // A flat curve would give roundStep a range of zero or nearly so; this keeps at least about a
    // tenth of a percentage point.
    if (hi - lo < 1e-3) {
        lo -= 5e-4;
        hi += 5e-4;
    }
    const double step = roundStep(hi - lo, 6);
    // Both ends move outwards to multiples of the step, so the frame's edges are grid lines: 0.943
    // to 0.972 with step 0.005 becomes 0.94 to 0.975.
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    auto py = [&](double v) { return y0 + ph * (1 - (v - lo) / (hi - lo)); };

    // The half step of slack keeps the top tick when repeated addition overshoots hi by a rounding
    // error.
    for (double v = lo; v <= hi + step / 2; v += step) {
        s += line(x0, py(v), x0 + pw, py(v), "stroke=\"#e4e4e4\"");
        s += text(x0 - 6, py(v) + 4, tickPercent(v, step), "end", 10);
    }
    for (int d = 0; d <= decades; ++d) {
        const double x = px(std::pow(10.0, d));
        s += line(x, y0, x, y0 + ph, "stroke=\"#e4e4e4\"");
        s += text(x, y0 + ph + 16, powerOfTen(d), "middle", 10);
    }
    s += "<clipPath id=\"plot\"><rect x=\"" + num(x0) + "\" y=\"" + num(y0) + "\" width=\"" + num(pw) +
         "\" height=\"" + num(ph) + "\"/></clipPath>\n";
    std::string band = "<polygon clip-path=\"url(#plot)\" fill=\"#3b6fb6\" fill-opacity=\"0.18\" points=\"";
    // The upper edge runs forwards and the lower edge backwards, so the outline closes without
    // crossing itself.
    for (const auto& c : pts) band += num(px(static_cast<double>(c.spin))) + "," + num(py(rtpAt(c) + half(c))) + " ";
    for (auto it = pts.rbegin(); it != pts.rend(); ++it)
        band += num(px(static_cast<double>(it->spin))) + "," + num(py(rtpAt(*it) - half(*it))) + " ";
    s += band + "\"/>\n";

    // Each figure's line is labelled in the legend below the frame.
    std::vector<std::pair<std::string, std::string>> legend;
    legend.push_back({"stroke=\"#1d3f73\" stroke-width=\"1.5\"", "simulated running return"});
    if (limited) {
        s += line(x0, py(f.rtp.value), x0 + pw, py(f.rtp.value), "stroke=\"#2e7d32\" stroke-dasharray=\"2,3\"");
        legend.push_back({"stroke=\"#2e7d32\" stroke-dasharray=\"2,3\"",
                          "limited-pool estimate " + percent(f.rtp.value) + " [" + percent(f.rtp.lo) + ", " +
                              percent(f.rtp.hi) + "] (this run, pool " + format("%.10g", r.run.pool) + ")"});
        // Grey here and red in the other branch: with a limited pool this figure is only a
        // reference, not what the run should approach.
        s += line(x0, py(f.exactTotal), x0 + pw, py(f.exactTotal), "stroke=\"#999999\" stroke-dasharray=\"6,4\"");
        legend.push_back({"stroke=\"#999999\" stroke-dasharray=\"6,4\"",
                          "exact with an unlimited pool " + percent(f.exactTotal) + ": not this run's pool"});
    } else {
        s += line(x0, py(f.exactTotal), x0 + pw, py(f.exactTotal), "stroke=\"#c0392b\" stroke-dasharray=\"6,4\"");
        legend.push_back({"stroke=\"#c0392b\" stroke-dasharray=\"6,4\"", "exact " + percent(f.exactTotal)});
    }
    // SVG paints in document order, so the curve comes after the band and grid to lie on top of
    // them.
    std::string path = "<polyline fill=\"none\" stroke=\"#1d3f73\" stroke-width=\"1.5\" points=\"";
    for (const auto& c : pts) path += num(px(static_cast<double>(c.spin))) + "," + num(py(rtpAt(c))) + " ";
    s += path + "\"/>\n";
    s += "<rect x=\"" + num(x0) + "\" y=\"" + num(y0) + "\" width=\"" + num(pw) + "\" height=\"" + num(ph) +
         "\" fill=\"none\" stroke=\"#999999\"/>\n";
    s += text(x0 + pw / 2, y0 + ph + 36, "paid spins (log scale)", "middle", 12);
    s += verticalTitle(24, y0 + ph / 2, "return, % of the stake");
    // Entries are 16 units apart from 728 on; the three of a limited run end at 760, inside the
    // picture's height of 800.
    double ly = y0 + ph + 58;
    for (const auto& [style, label] : legend) {
        s += line(x0, ly - 4, x0 + 30, ly - 4, style);
        s += text(x0 + 38, ly, label, "start", 11);
        ly += 16;
    }
    return s;
}

}  // namespace

std::string resultSvg(const Result& r) {
    // Worked out once and handed to both charts, so their numbers come from the same figures. The
    // charts have fixed positions, the distribution above and the running return below.
    const Figures f = figuresOf(r);
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"800\" viewBox=\"0 0 900 800\" "
                    "font-family=\"sans-serif\">\n<rect width=\"900\" height=\"800\" fill=\"#ffffff\"/>\n";
    const std::string title = r.run.game + ", seed " + std::to_string(r.run.seed) + ", " +
                              std::to_string(r.sums.paidSpins) + " paid spins, pool " +
                              (r.run.unlimitedPool ? std::string("unlimited") : format("%.10g", r.run.pool)) +
                              (r.partial ? " (PARTIAL)" : "");
    s += text(450, 24, title, "middle", 15);
    s += distribution(r, f);
    s += runningReturn(r, f);
    return s + "</svg>\n";
}

}  // namespace vs::parsheet
