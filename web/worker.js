// The worker's side of the page, appended to the engine's script: it takes one
// job at a time. A check (an input as bytes, with the page's choices) is
// answered with the report, the explanation, the designed decomposition and
// the verdict; a grade (an input and an answer) with the grade as JSON; an
// exercise (a seed) with its problem and answer. The page ends the worker to
// cancel a job.

// Pointers and sizes come back from the module as signed 32-bit numbers; the
// heap may pass 2 GiB, so read them unsigned.
function losslessUnsigned(value) {
  return value >>> 0;
}

function losslessCopyIn(bytes) {
  var pointer = losslessUnsigned(_webAllocate(bytes.length));
  if (pointer !== 0) HEAPU8.set(bytes, pointer);
  return pointer;
}

function losslessCopyOut(pointer, size) {
  pointer = losslessUnsigned(pointer);
  return HEAPU8.slice(pointer, pointer + losslessUnsigned(size));
}

// job.normalize: '' (none), '3nf', 'bcnf' or '4nf'; job.closure: the names, or null for none.
function losslessCheck(job) {
  var input = new Uint8Array(job.bytes);
  var name = new TextEncoder().encode(job.name);
  var closure = new TextEncoder().encode(job.closure === null ? '' : job.closure);
  var target = {'3nf': 3, 'bcnf': 4, '4nf': 5}[job.normalize] || 0;
  var inputPointer = losslessCopyIn(input);
  var namePointer = inputPointer === 0 ? 0 : losslessCopyIn(name);
  var closurePointer = namePointer === 0 ? 0 : losslessCopyIn(closure);
  var status = 1;
  if (closurePointer !== 0) {
    status = _webCheck(inputPointer, input.length, namePointer, name.length, job.lenient ? 1 : 0,
                       target, closurePointer, closure.length, job.closure === null ? 0 : 1);
  }
  if (inputPointer !== 0) _webFree(inputPointer);
  if (namePointer !== 0) _webFree(namePointer);
  if (closurePointer !== 0) _webFree(closurePointer);
  if (status !== 0) {
    _webRelease();
    postMessage({type: status === 1 ? 'memory' : 'internal', heapBytes: HEAPU8.length});
    return;
  }
  var lossless = _webLossless() === 1;
  var report = losslessCopyOut(_webReport(), _webReportSize());
  var explanation = losslessCopyOut(_webExplanation(), _webExplanationSize());
  var design = losslessCopyOut(_webDesign(), _webDesignSize());
  _webRelease();
  postMessage({type: 'result', lossless: lossless, report: report.buffer,
               explanation: explanation.buffer, design: design.buffer, heapBytes: HEAPU8.length},
              [report.buffer, explanation.buffer, design.buffer]);
}

function losslessText(which) {
  return new TextDecoder('utf-8').decode(losslessCopyOut(_webText(which), _webTextSize(which)));
}

// job.items and job.points: the scheme as --items and --points take it, '' for none.
function losslessGrade(job) {
  var texts = [new Uint8Array(job.bytes), new Uint8Array(job.answer),
               new TextEncoder().encode(job.items), new TextEncoder().encode(job.points)];
  var pointers = [];
  for (var i = 0; i < texts.length; ++i) {
    var pointer = losslessCopyIn(texts[i]);
    if (pointer === 0) break;
    pointers.push(pointer);
  }
  var status = 1;
  if (pointers.length === texts.length) {
    status = _webGrade(pointers[0], texts[0].length, pointers[1], texts[1].length,
                       pointers[2], texts[2].length, pointers[3], texts[3].length);
  }
  pointers.forEach(function (pointer) { _webFree(pointer); });
  var text = status === 0 || status === 3 ? losslessText(0) : '';
  _webRelease();
  postMessage(status === 0 ? {type: 'graded', grade: text, heapBytes: HEAPU8.length}
              : status === 3 ? {type: 'refused', reason: text, heapBytes: HEAPU8.length}
                             : {type: 'memory', heapBytes: HEAPU8.length});
}

// The kinds as lossless-explain --kind names them, in the engine's order.
var losslessKinds = ['all', 'keys', 'cover', 'lossless', '3nf', 'bcnf', '4nf'];

// job.kind: one of losslessKinds; job.words: names as words, not letters.
function losslessGenerate(job) {
  var kind = losslessKinds.indexOf(job.kind);
  var status = kind < 0 ? 4 : _webGenerateKind(job.seed % 4294967296, Math.floor(job.seed / 4294967296),
                                                kind, job.words ? 1 : 0);
  var problem = status === 0 ? losslessText(0) : '';
  var answer = status === 0 ? losslessText(1) : '';
  _webRelease();
  postMessage(status === 0 ? {type: 'generated', seed: job.seed, kind: job.kind, words: job.words,
                              problem: problem, answer: answer, heapBytes: HEAPU8.length}
              : {type: status === 1 ? 'memory' : 'internal', heapBytes: HEAPU8.length});
}

Module['onRuntimeInitialized'] = function () {
  postMessage({type: 'ready'});
};

self.onmessage = function (event) {
  var job = event.data;
  _webSetLanguage(job.language === 'hu' ? 1 : 0);
  if (job.type === 'grade') losslessGrade(job);
  else if (job.type === 'generate') losslessGenerate(job);
  else losslessCheck(job);
};
