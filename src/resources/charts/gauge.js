// Readability gauge: setDarkMode(d, [{value, name}]).
// The geometry is worked out from the chart's size so that the title, the value,
// the scale labels and the caption under the arc never meet or leave the page.
(function () {
    'use strict';
    var page = window.ChartPage;
    var titleBottom = 28;   // the title's line and a gap
    var captionSize = 12;
    var last = null;

    function draw() {
        if (!last) return;
        var chart = page.chart();
        var width = chart.getWidth();
        var height = chart.getHeight();
        var c = page.colors(last.dark);
        // The arc runs from 210° to -30°: it rises R above its centre and ends 0.5 R
        // below it; the caption sits under those ends.
        var captionGap = 10;
        var radius = Math.max(24, Math.min((height - titleBottom - captionGap - captionSize - 8) / 1.5,
                                           (width - 16) / 2));
        var centreY = titleBottom + radius;
        var band = Math.max(6, Math.min(12, radius / 7));
        var labelSize = radius < 60 ? 9 : 10;
        var valueSize = Math.max(14, Math.min(24, Math.round(radius / 3.2)));
        chart.setOption({
            backgroundColor: c.background,
            animation: false,
            title: { text: page.captions.title || '', left: 'center', top: 6,
                     textStyle: { color: c.text, fontSize: 13, fontWeight: 'normal' } },
            series: [{
                type: 'gauge', min: 0, max: 100, startAngle: 210, endAngle: -30,
                radius: radius, center: [width / 2, centreY],
                // Fewer scale labels on a small gauge, so neighbours never touch.
                splitNumber: radius < 80 ? 2 : 4,
                progress: { show: true, width: band, itemStyle: { color: '#4351f5' } },
                axisLine: { lineStyle: { width: band, color: [[1, c.track]] } },
                axisTick: { show: false },
                splitLine: { length: 4, distance: 2, lineStyle: { color: c.muted, width: 1 } },
                axisLabel: { color: c.muted, distance: band + 6, fontSize: labelSize },
                pointer: { show: false },
                anchor: { show: false },
                title: { show: true, offsetCenter: [0, radius * 0.5 + captionGap + captionSize / 2],
                         color: c.muted, fontSize: captionSize },
                detail: { valueAnimation: false, offsetCenter: [0, -radius * 0.12], fontSize: valueSize,
                          color: c.text, formatter: function (v) { return String(v); } },
                data: [{ value: last.value, name: last.name }]
            }]
        }, true);
    }

    window.setDarkMode = function (d, data) {
        page.record('setDarkMode');
        if (!Array.isArray(data)) page.fail('setDarkMode: data must be a list');
        var dark = Number(d) === 1;
        var entry = data.length > 0 && data[0] ? data[0] : { value: 0, name: '' };
        last = { dark: dark, value: page.number(entry.value), name: page.text(entry.name) };
        page.setBodyDark(dark);
        page.setEmpty(false);
        draw();
        window.__chartState.dark = dark;
        window.__chartState.drawn = { value: last.value, name: last.name };
        return 'ok';
    };

    page.onResize(draw);
})();
