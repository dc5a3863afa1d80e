// The offsets between a text's grapheme clusters, as the core's text rules
// take them (each cluster's end, ascending), from the browser's own text
// segmentation.

const segmenter = typeof Intl.Segmenter === 'function' ? new Intl.Segmenter(undefined, { granularity: 'grapheme' }) : null;

// Only the first `lookedUnits` units are looked at, for rules that read no
// further: a pasted megabyte need not be segmented beyond them.
export function graphemeBoundaries(text, lookedUnits = Infinity) {
  const looked = text.length > lookedUnits ? text.slice(0, lookedUnits) : text;
  const boundaries = [];
  if (segmenter) {
    for (const { index } of segmenter.segment(looked)) {
      if (index > 0) boundaries.push(index);
    }
  } else {
    // Engines without a segmenter (Firefox before 125) cut between code
    // points: never inside a surrogate pair, though inside a cluster.
    for (let i = 1; i < looked.length; ++i) {
      const low = looked.charCodeAt(i);
      const high = looked.charCodeAt(i - 1);
      if (!(low >= 0xdc00 && low < 0xe000 && high >= 0xd800 && high < 0xdc00)) boundaries.push(i);
    }
  }
  if (looked.length > 0) boundaries.push(looked.length);
  return boundaries;
}
