// Two-slice sentiment chart: refreshData(chartData, domchartData, d);
// refreshData(0, 0, d) draws the empty state. The shares are written in the legend
// under the ring, where they always have room; labels beside the ring would be cut
// short in a narrow pane.
(function () {
    'use strict';
    var page = window.ChartPage;
    var titleBottom = 28;
    var legendSize = 12;
    var last = null;

    function percent(value, total) {
        return (Math.round(value / total * 1000) / 10).toFixed(1) + '%';
    }

    function draw() {
        if (!last) return;
        var chart = page.chart();
        var width = chart.getWidth();
        var height = chart.getHeight();
        var c = page.colors(last.dark);
        var slices = last.slices;
        var total = slices.reduce(function (sum, s) { return sum + s.value; }, 0);
        var labels = {};
        slices.forEach(function (s) { labels[s.name] = s.name + ' ' + percent(s.value, total); });
        // One legend row when both entries fit side by side, else one row each.
        var entryWidths = slices.map(function (s) { return 25 + 5 + page.textWidth(labels[s.name], legendSize); });
        var oneRow = entryWidths.reduce(function (sum, w) { return sum + w; }, 0) + 10 * (slices.length - 1)
                     <= width - 16;
        var legendHeight = last.empty ? 0 : (oneRow ? 1 : slices.length) * (legendSize + 10) + 8;
        var room = height - titleBottom - legendHeight;
        var outer = Math.max(16, Math.min(room / 2 - 6, width / 2 - 12));
        chart.setOption({
            backgroundColor: c.background,
            animation: false,
            color: ['#4351f5', '#f5a623'],
            title: { text: page.captions.title || '', left: 'center', top: 6,
                     textStyle: { color: c.text, fontSize: 13, fontWeight: 'normal' } },
            legend: { show: !last.empty, bottom: 6, left: 'center', orient: oneRow ? 'horizontal' : 'vertical',
                      itemGap: 10, textStyle: { color: c.text, fontSize: legendSize },
                      formatter: function (name) { return labels[name] || name; } },
            tooltip: { show: false },
            series: [{
                type: 'pie', radius: [outer * 0.64, outer], center: [width / 2, titleBottom + room / 2],
                label: { show: false }, labelLine: { show: false },
                itemStyle: { borderColor: c.background, borderWidth: 2 },
                // A slice of nothing would still draw its border as a tick across the ring.
                data: last.empty ? [] : slices.map(function (s) {
                    return s.value > 0 ? s : { name: s.name, value: s.value, itemStyle: { borderWidth: 0 } };
                })
            }]
        }, true);
    }

    window.refreshData = function (chartData, domchartData, d) {
        page.record('refreshData');
        var dark = Number(d) === 1;
        var empty = chartData === 0 || chartData === null || chartData === undefined;
        if (!empty && !Array.isArray(chartData)) page.fail('refreshData: chartData must be a list or 0');
        var slices = empty ? [] : chartData.map(function (s) {
            return { name: page.text(s && s.name), value: page.number(s && s.value) };
        });
        var numbers = Array.isArray(domchartData) ? domchartData.map(page.number) : [];
        var total = slices.reduce(function (sum, s) { return sum + s.value; }, 0);
        if (total <= 0) empty = true;

        last = { dark: dark, empty: empty, slices: slices };
        page.setBodyDark(dark);
        page.setEmpty(empty);
        draw();
        window.__chartState.dark = dark;
        window.__chartState.drawn = { slices: slices, numbers: numbers };
        return 'ok';
    };

    page.onResize(draw);
})();
