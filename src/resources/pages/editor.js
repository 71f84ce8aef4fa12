// The rewrite editor page. The application hands it a text with
// updateContent(text, contentLanguage, interfaceLanguage, appearance, mode) and
// changes its appearance with setTheme(appearance); the page asks the rewriter
// (`<service>/rewrite`), shows the source and the rewritten text side by side with
// every change marked, lets the user accept or undo each change, and keeps the
// text to rate (the result as accepted) in #markWords, which the application reads.
(function () {
    'use strict';

    var STRINGS = {
        'zh-Hans': {
            title: '改写', strength: '改写强度', light: '轻度', medium: '中度', strong: '强度',
            acceptAll: '全部接受', undoAll: '全部撤销', copy: '复制结果', retry: '重试',
            accept: '接受', undo: '撤销', previous: '上一处', next: '下一处',
            acceptAllKey: '接受全部修改（Shift+A）', undoAllKey: '撤销全部修改（Shift+U）',
            copyKey: '复制改写结果（C）', acceptKey: '接受这处修改（A 或 Enter）',
            undoKey: '撤销这处修改（U 或 Backspace）', previousKey: '上一处修改（P）', nextKey: '下一处修改（N）',
            source: '原文', result: '改写结果',
            shortcuts: '快捷键：A 接受 · U 撤销 · N / P 下一处 / 上一处 · Shift+A 全部接受 · Shift+U 全部撤销 · C 复制',
            sourceHint: '在左侧输入或粘贴文字，然后点击“AI”。', resultHint: '改写后的文字显示在这里。',
            working: '正在改写…', changes: '{n} 处修改', noChanges: '改写器没有找到需要修改的地方。',
            offline: '离线改写', llm: 'AI 改写',
            changeOf: '第 {n}/{total} 处 · {kind}：“{from}” → “{to}”',
            synonym: '近义词', filler: '删去冗词', reorder: '调整语序', other: '改写',
            proposed: '待定', accepted: '已接受', undone: '已撤销',
            copied: '已复制改写结果。', copyFailed: '无法写入剪贴板。',
            noService: '没有配置改写服务。',
            unreachable: '无法连接改写服务。请确认服务正在运行，然后重试。',
            timeout: '改写服务没有及时回应。请稍后重试。',
            garbage: '改写服务返回了无法读取的内容。',
            refused: '改写服务拒绝了这段文字：{detail}',
            tooLong: '文字太长，改写服务无法处理。',
            failed: '改写服务出错（HTTP {detail}）。请稍后重试。'
        },
        'en': {
            title: 'Rewrite', strength: 'Strength', light: 'Light', medium: 'Medium', strong: 'Strong',
            acceptAll: 'Accept all', undoAll: 'Undo all', copy: 'Copy result', retry: 'Try again',
            accept: 'Accept', undo: 'Undo', previous: 'Previous', next: 'Next',
            acceptAllKey: 'Accept every change (Shift+A)', undoAllKey: 'Undo every change (Shift+U)',
            copyKey: 'Copy the rewritten text (C)', acceptKey: 'Accept this change (A or Enter)',
            undoKey: 'Undo this change (U or Backspace)', previousKey: 'Previous change (P)', nextKey: 'Next change (N)',
            source: 'Original', result: 'Rewritten',
            shortcuts: 'Keys: A accept · U undo · N / P next / previous · Shift+A accept all · Shift+U undo all · C copy',
            sourceHint: 'Write or paste a text on the left, then press AI.', resultHint: 'The rewritten text appears here.',
            working: 'Rewriting…', changes: '{n} changes', noChanges: 'The rewriter found nothing to change.',
            offline: 'offline rewriter', llm: 'AI rewriter',
            changeOf: 'Change {n} of {total} · {kind}: “{from}” → “{to}”',
            synonym: 'synonym', filler: 'filler removed', reorder: 'reordered', other: 'rewritten',
            proposed: 'proposed', accepted: 'accepted', undone: 'undone',
            copied: 'Rewritten text copied.', copyFailed: 'The clipboard could not be written.',
            noService: 'No rewriter is configured.',
            unreachable: 'The rewriter cannot be reached. Check that it is running, then try again.',
            timeout: 'The rewriter did not answer in time. Try again later.',
            garbage: 'The rewriter answered with something unreadable.',
            refused: 'The rewriter refused the text: {detail}',
            tooLong: 'The text is too long for the rewriter.',
            failed: 'The rewriter failed (HTTP {detail}). Try again later.'
        },
        'zh-Hant': {
            title: '改寫', strength: '改寫強度', light: '輕度', medium: '中度', strong: '強度',
            acceptAll: '全部接受', undoAll: '全部撤銷', copy: '複製結果', retry: '重試',
            accept: '接受', undo: '撤銷', previous: '上一處', next: '下一處',
            acceptAllKey: '接受全部修改（Shift+A）', undoAllKey: '撤銷全部修改（Shift+U）',
            copyKey: '複製改寫結果（C）', acceptKey: '接受這處修改（A 或 Enter）',
            undoKey: '撤銷這處修改（U 或 Backspace）', previousKey: '上一處修改（P）', nextKey: '下一處修改（N）',
            source: '原文', result: '改寫結果',
            shortcuts: '快速鍵：A 接受 · U 撤銷 · N / P 下一處 / 上一處 · Shift+A 全部接受 · Shift+U 全部撤銷 · C 複製',
            sourceHint: '在左側輸入或貼上文字，然後點擊「AI」。', resultHint: '改寫後的文字顯示在這裡。',
            working: '正在改寫…', changes: '{n} 處修改', noChanges: '改寫器沒有找到需要修改的地方。',
            offline: '離線改寫', llm: 'AI 改寫',
            changeOf: '第 {n}/{total} 處 · {kind}：「{from}」→「{to}」',
            synonym: '近義詞', filler: '刪去冗詞', reorder: '調整語序', other: '改寫',
            proposed: '待定', accepted: '已接受', undone: '已撤銷',
            copied: '已複製改寫結果。', copyFailed: '無法寫入剪貼簿。',
            noService: '沒有設定改寫服務。',
            unreachable: '無法連線改寫服務。請確認服務正在執行，然後重試。',
            timeout: '改寫服務沒有及時回應。請稍後重試。',
            garbage: '改寫服務傳回了無法讀取的內容。',
            refused: '改寫服務拒絕了這段文字：{detail}',
            tooLong: '文字太長，改寫服務無法處理。',
            failed: '改寫服務出錯（HTTP {detail}）。請稍後重試。'
        }
    };
    var LOCALE_OF_INTERFACE = { 1: 'zh-Hans', 2: 'en', 3: 'zh-Hant' };
    var KINDS = { synonym: true, filler: true, reorder: true, llm: true };

    var state = {
        locale: defaultLocale(),
        source: '',          // the text handed over last
        language: 'en',      // its service language
        strength: 2,
        rewrite: null,       // { text, engine, changes: [{ from, to, original, replacement, kind, status }] }
        busy: false,
        message: null,       // { kind, detail }
        note: '',            // a passing remark in the status line (copied, ...)
        current: -1,         // index of the selected change
        request: 0,          // number of the latest request; older answers are dropped
        controller: null,
        revision: 0
    };
    var el = {};

    function defaultLocale() {
        var language = (navigator.language || '').toLowerCase();
        if (language.indexOf('zh') !== 0)
            return 'en';
        return /hant|tw|hk|mo/.test(language) ? 'zh-Hant' : 'zh-Hans';
    }

    function t(key, values) {
        var table = STRINGS[state.locale] || STRINGS.en;
        var text = table[key] !== undefined ? table[key] : (STRINGS.en[key] !== undefined ? STRINGS.en[key] : key);
        if (values) {
            text = text.replace(/\{(\w+)\}/g, function (whole, name) {
                return values[name] !== undefined ? String(values[name]) : whole;
            });
        }
        return text;
    }

    // --- the result -------------------------------------------------------

    function applies(change) {
        return change.status !== 'undone';
    }

    function resultText() {
        if (!state.rewrite)
            return state.source;
        var out = '';
        var position = 0;
        state.rewrite.changes.forEach(function (change) {
            out += state.source.slice(position, change.from);
            out += applies(change) ? change.replacement : change.original;
            position = change.to;
        });
        return out + state.source.slice(position);
    }

    // The answer's changes, checked against the text that was sent: in bounds,
    // sorted, not overlapping, each `original` equal to the source span, and all
    // of them applied giving `data.text`. Anything else is not a rewrite of it.
    function readRewrite(data, source) {
        if (typeof data.text !== 'string' || !Array.isArray(data.changes))
            return null;
        var changes = [];
        var position = 0;
        var rebuilt = '';
        for (var i = 0; i < data.changes.length; ++i) {
            var c = data.changes[i];
            if (c === null || typeof c !== 'object')
                return null;
            if (!Number.isInteger(c.from) || !Number.isInteger(c.to) || c.from < position || c.to < c.from
                || c.to > source.length)
                return null;
            if (typeof c.original !== 'string' || typeof c.replacement !== 'string'
                || source.slice(c.from, c.to) !== c.original)
                return null;
            rebuilt += source.slice(position, c.from) + c.replacement;
            position = c.to;
            if (c.original === c.replacement)
                continue;
            changes.push({
                from: c.from, to: c.to, original: c.original, replacement: c.replacement,
                kind: KINDS[c.kind] ? c.kind : 'llm', status: 'proposed'
            });
        }
        rebuilt += source.slice(position);
        if (rebuilt !== data.text)
            return null;
        return { text: data.text, engine: data.source === 'llm' ? 'llm' : 'offline', changes: changes };
    }

    // --- asking the rewriter ---------------------------------------------

    function ask() {
        if (state.controller)
            state.controller.abort();
        state.controller = null;
        state.rewrite = null;
        state.current = -1;
        state.message = null;
        state.note = '';
        var number = ++state.request;
        if (state.source.trim() === '') {
            state.busy = false;
            render();
            return;
        }
        if (QuorvaneService.problem) {
            state.busy = false;
            state.message = { kind: QuorvaneService.problem, detail: '' };
            render();
            return;
        }
        var controller = new AbortController();
        state.controller = controller;
        state.busy = true;
        render();
        var body = { text: state.source, language: state.language, strength: state.strength };
        mark('rewrite-asked');
        QuorvaneService.post('rewrite', body, { timeoutMs: 60000, signal: controller.signal }).then(function (outcome) {
            if (number !== state.request)
                return;
            mark('rewrite-answered');
            state.controller = null;
            state.busy = false;
            if (outcome.ok) {
                var rewrite = readRewrite(outcome.data, body.text);
                if (rewrite)
                    state.rewrite = rewrite;
                else
                    state.message = { kind: 'garbage', detail: '' };
            } else {
                state.message = { kind: outcome.kind, detail: outcome.detail };
            }
            render();
            mark('rewrite-shown');
        });
    }

    // Timeline marks of a rewrite (received, asked, answered, shown) for profiling;
    // only the latest run's marks are kept.
    function mark(name) {
        if (window.performance && performance.mark)
            performance.mark(name);
    }

    function languageFor(text, contentLanguage) {
        var number = Number(contentLanguage);
        var hasHan = QuorvaneService.hanCount(text) > 0;
        if (number === 1 && hasHan)
            return 'zh_chs';
        if (number === 3 && hasHan)
            return 'zh_cht';
        return QuorvaneService.languageOf(text, state.locale === 'zh-Hant' ? 'zh_cht' : 'zh_chs');
    }

    // --- changes ----------------------------------------------------------

    function changes() {
        return state.rewrite ? state.rewrite.changes : [];
    }

    function setStatus(index, status) {
        var change = changes()[index];
        if (!change || state.busy)
            return;
        change.status = status;
        state.current = index;
        state.note = '';
        render();
    }

    function setAll(status) {
        if (state.busy || changes().length === 0)
            return;
        changes().forEach(function (change) { change.status = status; });
        state.note = '';
        render();
    }

    function select(index, focus) {
        var count = changes().length;
        if (count === 0)
            return;
        state.current = Math.max(0, Math.min(count - 1, index));
        render();
        if (focus) {
            var mark = el.result.querySelector('.mark[data-index="' + state.current + '"]');
            if (mark) {
                mark.focus();
                mark.scrollIntoView({ block: 'nearest' });
            }
        }
    }

    function copyResult() {
        var text = resultText();
        var done = function (ok) {
            state.note = t(ok ? 'copied' : 'copyFailed');
            renderStatus();
        };
        var fallback = function () {
            var area = document.createElement('textarea');
            area.value = text;
            area.setAttribute('readonly', '');
            area.className = 'offscreen';
            document.body.appendChild(area);
            area.select();
            var ok = false;
            try {
                ok = document.execCommand('copy');
            } catch (e) {
                ok = false;
            }
            area.remove();
            el.copyResult.focus();
            done(ok);
        };
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(text).then(function () { done(true); }, fallback);
        else
            fallback();
    }

    // --- drawing ----------------------------------------------------------

    function span(className, text, index) {
        var node = document.createElement('span');
        node.className = className;
        node.textContent = text;
        node.dataset.index = String(index);
        return node;
    }

    function renderTexts() {
        var focusedIndex = -1;
        if (document.activeElement && document.activeElement.parentNode === el.result && document.activeElement.dataset)
            focusedIndex = Number(document.activeElement.dataset.index);

        var source = document.createDocumentFragment();
        var result = document.createDocumentFragment();
        if (state.source === '') {
            source.appendChild(span('hint', t('sourceHint'), -1));
        } else if (!state.rewrite) {
            source.appendChild(document.createTextNode(state.source));
        }
        if (!state.rewrite) {
            if (!state.busy)
                result.appendChild(span('hint', state.source === '' ? t('resultHint') : '', -1));
        } else {
            var position = 0;
            var list = state.rewrite.changes;
            list.forEach(function (change, index) {
                var before = state.source.slice(position, change.from);
                source.appendChild(document.createTextNode(before));
                result.appendChild(document.createTextNode(before));
                position = change.to;

                var current = index === state.current ? ' current' : '';
                var mark = span('mark' + (change.original === '' ? ' insertion' : '')
                                + (change.status === 'undone' ? ' undone' : '') + current, change.original, index);
                source.appendChild(mark);

                var shown;
                var classes = 'mark';
                if (change.status === 'undone') {
                    shown = change.original;
                    classes += ' undone';
                } else if (change.replacement === '') {
                    shown = change.status === 'accepted' ? '' : change.original;
                    classes += ' deletion ' + (change.status === 'accepted' ? 'accepted' : 'applied');
                } else {
                    shown = change.replacement;
                    classes += change.status === 'accepted' ? ' accepted' : ' applied';
                }
                if (shown === '')
                    classes += ' empty';
                var node = span(classes + current, shown, index);
                node.tabIndex = 0;
                node.setAttribute('role', 'button');
                node.setAttribute('aria-label', describe(index));
                result.appendChild(node);
            });
            var rest = state.source.slice(position);
            source.appendChild(document.createTextNode(rest));
            result.appendChild(document.createTextNode(rest));
        }
        el.source.replaceChildren(source);
        el.result.replaceChildren(result);
        if (focusedIndex >= 0) {
            var again = el.result.querySelector('.mark[data-index="' + focusedIndex + '"]');
            if (again)
                again.focus();
        }
    }

    // A quoted fragment keeps its spaces unbreakable, so "“very ” → “”" never wraps inside
    // its quotes; the bar still breaks anywhere when one fragment is wider than it.
    function clip(text) {
        var chars = Array.from(text);
        var shown = chars.length > 40 ? chars.slice(0, 40).join('') + '…' : text;
        return shown.replace(/ /g, '\u00a0');
    }

    function describe(index) {
        var list = changes();
        var change = list[index];
        return t('changeOf', {
            n: index + 1, total: list.length, kind: t(change.kind === 'llm' ? 'other' : change.kind),
            from: clip(change.original), to: clip(change.replacement)
        }) + ' (' + t(change.status) + ')';
    }

    function renderStatus() {
        el.spinner.hidden = !state.busy;
        var text = '';
        if (state.busy) {
            text = t('working');
        } else if (state.note) {
            text = state.note;
        } else if (state.rewrite) {
            text = state.rewrite.changes.length === 0
                ? t('noChanges')
                : t('changes', { n: state.rewrite.changes.length }) + ' · ' + t(state.rewrite.engine);
        }
        el.statusText.textContent = text;
        el.status.dataset.busy = state.busy ? 'true' : 'false';
    }

    function renderMessage() {
        el.message.hidden = !state.message;
        if (!state.message) {
            el.message.dataset.kind = '';
            el.messageText.textContent = '';
            return;
        }
        el.message.dataset.kind = state.message.kind;
        el.messageText.textContent = t(state.message.kind, { detail: state.message.detail });
        el.retry.hidden = state.message.kind === 'noService' || state.source.trim() === '';
    }

    function renderChangeBar() {
        var list = changes();
        el.changeBar.hidden = list.length === 0;
        if (list.length === 0)
            return;
        var change = list[state.current];
        el.changeInfo.textContent = describe(state.current);
        el.acceptChange.setAttribute('aria-pressed', change.status === 'accepted' ? 'true' : 'false');
        el.undoChange.setAttribute('aria-pressed', change.status === 'undone' ? 'true' : 'false');
        el.prevChange.disabled = state.current === 0;
        el.nextChange.disabled = state.current === list.length - 1;
    }

    function renderMarkWords() {
        var text = state.busy ? state.source : resultText();
        if (el.markWords.textContent === text)
            return;
        el.markWords.textContent = text;
        // A title change tells a host that listens for it that #markWords changed.
        state.revision += 1;
        el.markWords.dataset.revision = String(state.revision);
        document.title = t('title') + ' · ' + state.revision;
    }

    function render() {
        var count = changes().length;
        if (count === 0)
            state.current = -1;
        else if (state.current < 0 || state.current >= count)
            state.current = 0;
        renderTexts();
        renderChangeBar();
        renderStatus();
        renderMessage();
        var hasChanges = changes().length > 0 && !state.busy;
        el.acceptAll.disabled = !hasChanges;
        el.undoAll.disabled = !hasChanges;
        el.copyResult.disabled = state.busy || state.source === '';
        renderMarkWords();
    }

    function applyLocale() {
        document.documentElement.lang = state.locale;
        document.querySelectorAll('[data-text]').forEach(function (node) {
            node.textContent = t(node.dataset.text);
        });
        document.querySelectorAll('[data-title]').forEach(function (node) {
            node.title = t(node.dataset.title);
        });
        document.title = t('title') + (state.revision ? ' · ' + state.revision : '');
    }

    // --- keyboard and pointer ---------------------------------------------

    function onKey(event) {
        if (event.ctrlKey || event.altKey || event.metaKey || event.defaultPrevented)
            return;
        var target = event.target;
        var onMark = target && target.parentNode === el.result && target.classList.contains('mark');
        if (onMark)
            state.current = Number(target.dataset.index);
        var handled = true;
        var key = event.key.length === 1 ? (event.shiftKey ? 'Shift+' : '') + event.key.toLowerCase() : event.key;
        switch (key) {
        case 'a': setStatus(state.current, 'accepted'); break;
        case 'u': setStatus(state.current, 'undone'); break;
        case 'Shift+a': setAll('accepted'); break;
        case 'Shift+u': setAll('undone'); break;
        case 'n': select(state.current + 1, true); break;
        case 'p': select(state.current - 1, true); break;
        case 'c': if (!el.copyResult.disabled) copyResult(); break;
        default:
            handled = false;
            if (onMark) {
                handled = true;
                if (event.key === 'Enter' || event.key === ' ')
                    setStatus(state.current, 'accepted');
                else if (event.key === 'Backspace' || event.key === 'Delete')
                    setStatus(state.current, 'undone');
                else if (event.key === 'ArrowRight' || event.key === 'ArrowDown')
                    select(state.current + 1, true);
                else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp')
                    select(state.current - 1, true);
                else
                    handled = false;
            }
        }
        if (handled)
            event.preventDefault();
    }

    function onMarkClick(event) {
        var mark = event.target.closest ? event.target.closest('.mark') : null;
        if (mark && mark.dataset.index !== undefined)
            select(Number(mark.dataset.index), true);
    }

    function init() {
        ['source', 'result', 'markWords', 'status', 'spinner', 'statusText', 'message', 'messageText', 'retry',
         'changeBar', 'changeInfo', 'prevChange', 'nextChange', 'acceptChange', 'undoChange', 'acceptAll',
         'undoAll', 'copyResult'].forEach(function (id) { el[id] = document.getElementById(id); });
        el.acceptAll.addEventListener('click', function () { setAll('accepted'); });
        el.undoAll.addEventListener('click', function () { setAll('undone'); });
        el.copyResult.addEventListener('click', copyResult);
        el.retry.addEventListener('click', ask);
        el.acceptChange.addEventListener('click', function () { setStatus(state.current, 'accepted'); });
        el.undoChange.addEventListener('click', function () { setStatus(state.current, 'undone'); });
        el.prevChange.addEventListener('click', function () { select(state.current - 1, false); });
        el.nextChange.addEventListener('click', function () { select(state.current + 1, false); });
        el.source.addEventListener('click', onMarkClick);
        el.result.addEventListener('click', onMarkClick);
        document.querySelectorAll('input[name="strength"]').forEach(function (input) {
            input.addEventListener('change', function () {
                state.strength = Number(input.value);
                if (state.source !== '')
                    ask();
            });
        });
        document.addEventListener('keydown', onKey);
        document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
        applyLocale();
        render();
    }

    function setTheme(appearance) {
        var number = Number(appearance);
        var root = document.documentElement;
        root.classList.toggle('dark', number === 2);
        root.classList.toggle('light', number === 1);
    }

    function updateContent(text, contentLanguage, interfaceLanguage, appearance, mode) {
        var locale = LOCALE_OF_INTERFACE[Number(interfaceLanguage)];
        if (locale && locale !== state.locale) {
            state.locale = locale;
            applyLocale();
            render();
        }
        setTheme(appearance);
        if (Number(mode) !== 2)
            return;
        if (window.performance && performance.clearMarks) {
            performance.clearMarks();
            performance.clearResourceTimings();
        }
        mark('content-received');
        state.source = text === undefined || text === null ? '' : String(text);
        state.language = languageFor(state.source, contentLanguage);
        ask();
    }

    window.updateContent = updateContent;
    window.setTheme = setTheme;
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', init);
    else
        init();
})();
