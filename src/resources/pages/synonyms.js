// The synonyms page (synonyms.html.in, made into one page per interface language):
// looks a word up at `<service>/synonyms`, shows its senses grouped by part of
// speech, copies a synonym on click or Enter, keeps the session's recent searches,
// and offers the application pasteContent(), which searches the clipboard's text.
// Light and dark follow the system's colour scheme unless setTheme() names one.
(function () {
    'use strict';

    var STRINGS = {
        'zh-Hans': {
            label: '要查找近义词的词语', placeholder: '输入一个词，按 Enter 查找', search: '查找', recent: '最近查找',
            retry: '重试', hint: '输入一个词，按 Enter 查找它的近义词。', working: '正在查找…',
            resultsFor: '“{word}”的近义词', none: '没有找到“{word}”的近义词。',
            copyWord: '复制“{word}”', copied: '已复制“{word}”', copyFailed: '无法写入剪贴板。',
            pasteFailed: '无法读取剪贴板，或剪贴板里没有文字。',
            noun: '名词', verb: '动词', adjective: '形容词', adverb: '副词', other: '其他',
            noService: '没有配置近义词服务。',
            unreachable: '无法连接近义词服务。请确认服务正在运行，然后重试。',
            timeout: '近义词服务没有及时回应。请稍后重试。',
            garbage: '近义词服务返回了无法读取的内容。',
            refused: '近义词服务拒绝了这个词：{detail}',
            tooLong: '这个词太长了。',
            failed: '近义词服务出错（HTTP {detail}）。请稍后重试。'
        },
        'zh-Hant': {
            label: '要查詢近義詞的詞語', placeholder: '輸入一個詞，按 Enter 查詢', search: '查詢', recent: '最近查詢',
            retry: '重試', hint: '輸入一個詞，按 Enter 查詢它的近義詞。', working: '正在查詢…',
            resultsFor: '「{word}」的近義詞', none: '沒有找到「{word}」的近義詞。',
            copyWord: '複製「{word}」', copied: '已複製「{word}」', copyFailed: '無法寫入剪貼簿。',
            pasteFailed: '無法讀取剪貼簿，或剪貼簿裡沒有文字。',
            noun: '名詞', verb: '動詞', adjective: '形容詞', adverb: '副詞', other: '其他',
            noService: '沒有設定近義詞服務。',
            unreachable: '無法連線近義詞服務。請確認服務正在執行，然後重試。',
            timeout: '近義詞服務沒有及時回應。請稍後重試。',
            garbage: '近義詞服務傳回了無法讀取的內容。',
            refused: '近義詞服務拒絕了這個詞：{detail}',
            tooLong: '這個詞太長了。',
            failed: '近義詞服務出錯（HTTP {detail}）。請稍後重試。'
        },
        'en': {
            label: 'Word to find synonyms for', placeholder: 'Type a word and press Enter', search: 'Search',
            recent: 'Recent', retry: 'Try again', hint: 'Type a word and press Enter to find its synonyms.',
            working: 'Searching…', resultsFor: 'Synonyms of “{word}”', none: 'No synonyms found for “{word}”.',
            copyWord: 'Copy “{word}”', copied: 'Copied “{word}”', copyFailed: 'The clipboard could not be written.',
            pasteFailed: 'The clipboard could not be read, or it holds no text.',
            noun: 'noun', verb: 'verb', adjective: 'adjective', adverb: 'adverb', other: 'other',
            noService: 'No synonyms service is configured.',
            unreachable: 'The synonyms service cannot be reached. Check that it is running, then try again.',
            timeout: 'The synonyms service did not answer in time. Try again later.',
            garbage: 'The synonyms service answered with something unreadable.',
            refused: 'The synonyms service refused the word: {detail}',
            tooLong: 'The word is too long.',
            failed: 'The synonyms service failed (HTTP {detail}). Try again later.'
        }
    };
    var PARTS_OF_SPEECH = ['noun', 'verb', 'adjective', 'adverb', 'other'];
    var MAX_WORD_CHARS = 100;
    var MAX_RECENT = 8;

    var locale = STRINGS[document.documentElement.lang] ? document.documentElement.lang : 'en';
    var chinese = document.documentElement.dataset.chinese === 'zh_cht' ? 'zh_cht' : 'zh_chs';
    var state = { word: '', busy: false, request: 0, controller: null, recent: [], toastTimer: 0 };
    var el = {};

    function t(key, values) {
        var text = STRINGS[locale][key] !== undefined ? STRINGS[locale][key] : key;
        return values ? text.replace(/\{(\w+)\}/g, function (whole, name) {
            return values[name] !== undefined ? String(values[name]) : whole;
        }) : text;
    }

    // One line of at most MAX_WORD_CHARS characters, whitespace collapsed.
    function normalise(text) {
        var line = String(text === undefined || text === null ? '' : text).replace(/\s+/gu, ' ').trim();
        var chars = Array.from(line);
        return chars.length > MAX_WORD_CHARS ? chars.slice(0, MAX_WORD_CHARS).join('').trim() : line;
    }

    // The senses of an answer, grouped by part of speech in the order they first
    // appear (the service lists the most common sense first); null when the
    // answer is not a list of senses.
    function readGroups(data) {
        if (!Array.isArray(data.senses))
            return null;
        var groups = [];
        var byPart = {};
        for (var i = 0; i < data.senses.length; ++i) {
            var sense = data.senses[i];
            if (sense === null || typeof sense !== 'object' || !Array.isArray(sense.synonyms))
                return null;
            var words = sense.synonyms.filter(function (w) { return typeof w === 'string' && w.trim() !== ''; });
            if (words.length === 0)
                continue;
            var part = PARTS_OF_SPEECH.indexOf(sense.pos) >= 0 ? sense.pos : 'other';
            if (!byPart[part]) {
                byPart[part] = { part: part, senses: [] };
                groups.push(byPart[part]);
            }
            byPart[part].senses.push({ gloss: typeof sense.gloss === 'string' ? sense.gloss : '', words: words });
        }
        return groups;
    }

    function search(text) {
        var word = normalise(text);
        if (state.controller)
            state.controller.abort();
        state.controller = null;
        var number = ++state.request;
        state.word = word;
        showMessage(null);
        el.results.replaceChildren();
        if (word === '') {
            setBusy(false, t('hint'));
            return;
        }
        if (QuorvaneService.problem) {
            setBusy(false, '');
            showMessage({ kind: QuorvaneService.problem, detail: '' }, word);
            return;
        }
        var controller = new AbortController();
        state.controller = controller;
        setBusy(true, t('working'));
        var body = { word: word, language: QuorvaneService.languageOf(word, chinese) };
        QuorvaneService.post('synonyms', body, { timeoutMs: 20000, signal: controller.signal }).then(function (outcome) {
            if (number !== state.request)
                return;
            state.controller = null;
            setBusy(false, '');
            var groups = outcome.ok ? readGroups(outcome.data) : null;
            if (!outcome.ok) {
                showMessage({ kind: outcome.kind, detail: outcome.detail }, word);
                return;
            }
            if (!groups) {
                showMessage({ kind: 'garbage', detail: '' }, word);
                return;
            }
            remember(word);
            showGroups(word, groups);
        });
    }

    function setBusy(busy, text) {
        state.busy = busy;
        el.spinner.hidden = !busy;
        el.statusText.textContent = text;
        el.status.dataset.busy = busy ? 'true' : 'false';
    }

    function showMessage(message, word) {
        el.message.hidden = !message;
        el.message.dataset.kind = message ? message.kind : '';
        el.messageText.textContent = message ? t(message.kind, { detail: message.detail }) : '';
        el.retry.hidden = !message || message.kind === 'noService';
        el.retry.dataset.word = word || '';
    }

    function showGroups(word, groups) {
        var fragment = document.createDocumentFragment();
        var heading = document.createElement('h1');
        heading.textContent = t(groups.length ? 'resultsFor' : 'none', { word: word });
        fragment.appendChild(heading);
        groups.forEach(function (group) {
            var section = document.createElement('section');
            section.className = 'group';
            section.dataset.pos = group.part;
            var title = document.createElement('h2');
            title.textContent = t(group.part);
            section.appendChild(title);
            group.senses.forEach(function (sense) {
                var block = document.createElement('div');
                block.className = 'sense';
                if (sense.gloss) {
                    var gloss = document.createElement('p');
                    gloss.className = 'gloss';
                    gloss.textContent = sense.gloss;
                    block.appendChild(gloss);
                }
                var list = document.createElement('ul');
                list.className = 'words';
                sense.words.forEach(function (synonym) {
                    var item = document.createElement('li');
                    var button = document.createElement('button');
                    button.type = 'button';
                    button.className = 'word';
                    button.textContent = synonym;
                    button.title = t('copyWord', { word: synonym });
                    item.appendChild(button);
                    list.appendChild(item);
                });
                block.appendChild(list);
                section.appendChild(block);
            });
            fragment.appendChild(section);
        });
        el.results.replaceChildren(fragment);
    }

    function remember(word) {
        state.recent = [word].concat(state.recent.filter(function (w) { return w !== word; })).slice(0, MAX_RECENT);
        var fragment = document.createDocumentFragment();
        state.recent.forEach(function (w) {
            var item = document.createElement('li');
            var button = document.createElement('button');
            button.type = 'button';
            button.className = 'recentWord';
            button.textContent = w;
            item.appendChild(button);
            fragment.appendChild(item);
        });
        el.recentList.replaceChildren(fragment);
        el.recent.hidden = state.recent.length === 0;
    }

    function toast(text) {
        el.copied.textContent = text;
        el.copied.hidden = false;
        clearTimeout(state.toastTimer);
        state.toastTimer = setTimeout(function () { el.copied.hidden = true; }, 1800);
    }

    // Clipboard access through the asynchronous API, or through the editing
    // commands where the host allows those but not the API.
    function writeClipboard(text) {
        var fallback = function () {
            var area = document.createElement('textarea');
            area.value = text;
            area.className = 'offscreen';
            var focused = document.activeElement;
            document.body.appendChild(area);
            area.select();
            var ok = false;
            try {
                ok = document.execCommand('copy');
            } catch (e) {
                ok = false;
            }
            area.remove();
            if (focused && focused.focus)
                focused.focus();
            return ok;
        };
        if (!navigator.clipboard || !navigator.clipboard.writeText)
            return Promise.resolve(fallback());
        return navigator.clipboard.writeText(text).then(function () { return true; }, fallback);
    }

    function readClipboard() {
        var fallback = function () {
            var area = document.createElement('textarea');
            area.className = 'offscreen';
            document.body.appendChild(area);
            area.focus();
            var text = '';
            try {
                if (document.execCommand('paste'))
                    text = area.value;
            } catch (e) {
                text = '';
            }
            area.remove();
            return text;
        };
        if (!navigator.clipboard || !navigator.clipboard.readText)
            return Promise.resolve(fallback());
        return navigator.clipboard.readText().then(function (text) { return text; }, fallback);
    }

    function copyWord(word) {
        writeClipboard(word).then(function (ok) {
            toast(ok ? t('copied', { word: word }) : t('copyFailed'));
        });
    }

    function pasteContent() {
        return readClipboard().then(function (text) {
            var word = normalise(text);
            if (word === '') {
                toast(t('pasteFailed'));
                return '';
            }
            el.word.value = word;
            search(word);
            return word;
        });
    }

    // Arrow keys move between the synonyms, as in a toolbar.
    function onResultsKey(event) {
        if (!event.target.classList.contains('word'))
            return;
        var buttons = Array.prototype.slice.call(el.results.querySelectorAll('button.word'));
        var index = buttons.indexOf(event.target);
        var next = -1;
        if (event.key === 'ArrowRight' || event.key === 'ArrowDown')
            next = Math.min(buttons.length - 1, index + 1);
        else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp')
            next = Math.max(0, index - 1);
        else if (event.key === 'Home')
            next = 0;
        else if (event.key === 'End')
            next = buttons.length - 1;
        if (next >= 0) {
            event.preventDefault();
            buttons[next].focus();
        }
    }

    function init() {
        ['searchForm', 'word', 'recent', 'recentList', 'status', 'spinner', 'statusText', 'message', 'messageText',
         'retry', 'results', 'copied'].forEach(function (id) { el[id] = document.getElementById(id); });
        document.querySelectorAll('[data-text]').forEach(function (node) { node.textContent = t(node.dataset.text); });
        el.word.placeholder = t('placeholder');
        el.searchForm.addEventListener('submit', function (event) {
            event.preventDefault();
            search(el.word.value);
        });
        el.retry.addEventListener('click', function () { search(el.retry.dataset.word || el.word.value); });
        el.results.addEventListener('click', function (event) {
            if (event.target.classList.contains('word'))
                copyWord(event.target.textContent);
        });
        el.results.addEventListener('keydown', onResultsKey);
        el.recentList.addEventListener('click', function (event) {
            if (event.target.classList.contains('recentWord')) {
                el.word.value = event.target.textContent;
                search(event.target.textContent);
            }
        });
        el.word.addEventListener('keydown', function (event) {
            if (event.key === 'Escape') {
                el.word.value = '';
                search('');
            }
        });
        document.addEventListener('keydown', function (event) {
            if (event.key === '/' && event.target !== el.word && !event.ctrlKey && !event.altKey) {
                event.preventDefault();
                el.word.focus();
                el.word.select();
            }
        });
        document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
        setBusy(false, t('hint'));
        el.word.focus();
    }

    // 1 light, 2 dark; anything else follows the system's colour scheme again.
    function setTheme(appearance) {
        var number = Number(appearance);
        document.documentElement.classList.toggle('dark', number === 2);
        document.documentElement.classList.toggle('light', number === 1);
    }

    window.pasteContent = pasteContent;
    window.setTheme = setTheme;
    init();
})();
