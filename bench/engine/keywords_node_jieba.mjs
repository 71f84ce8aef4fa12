// Keyword extraction by npm @node-rs/jieba (jieba-rs: its dictionary, idf table and HMM) on the
// text in a file, RUNS times after one untimed run; prints the median milliseconds of a run and
// the keywords, as `engine_probe time-keywords FILE RUNS` does for the engine.
// usage: node bench/engine/keywords_node_jieba.mjs FILE RUNS
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { Jieba, TfIdf } = require('@node-rs/jieba');
const { dict, idf } = require('@node-rs/jieba/dict');

const [file, runsText] = process.argv.slice(2);
const text = readFileSync(file, 'utf8');
const runs = Number(runsText);
const jieba = Jieba.withDict(dict);
const tfIdf = TfIdf.withDict(idf);
// As jieba.analyse.extract_tags: unknown runs cut by the HMM, words of two characters or more.
tfIdf.setConfig({ useHmm: true, minKeywordLength: 2 });
const extract = () => tfIdf.extractKeywords(jieba, text, 20);
const keywords = extract();
const ms = [];
for (let i = 0; i < runs; i++) {
  const t0 = process.hrtime.bigint();
  extract();
  ms.push(Number(process.hrtime.bigint() - t0) / 1e6);
}
ms.sort((a, b) => a - b);
console.log(`node-rs jieba keywords: ${ms.length ? ms[Math.floor(ms.length / 2)] : 0} ms median of ${runs}: ${keywords.map((k) => k.keyword).join(' ')}`);
