// Peer pipeline for English copy on Node: franc (language), vader-sentiment (sentiment),
// text-readability (Flesch, counts). Prints milliseconds per run of the three on the text given.
// usage: node bench/engine/peer_english.mjs TEXT_FILE [RUNS]
import { readFileSync } from 'node:fs';
import { franc } from 'franc';
import vader from 'vader-sentiment';
import readability from 'text-readability';

const text = readFileSync(process.argv[2], 'utf8');
const runs = Number(process.argv[3] || 50);
const once = () => {
  franc(text);
  vader.SentimentIntensityAnalyzer.polarity_scores(text);
  readability.fleschReadingEase(text);
  readability.lexiconCount(text);
  readability.sentenceCount(text);
};
for (let i = 0; i < 5; i++) once();
const t0 = process.hrtime.bigint();
for (let i = 0; i < runs; i++) once();
const ms = Number(process.hrtime.bigint() - t0) / 1e6 / runs;
console.log(ms.toFixed(2));
