// The worker's side of the page, appended to the engine's script: it takes one
// input at a time as bytes and answers with the report, the explanation and
// the verdict. The page ends the worker to cancel a check.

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

function losslessCheck(job) {
  var input = new Uint8Array(job.bytes);
  var name = new TextEncoder().encode(job.name);
  var inputPointer = losslessCopyIn(input);
  var namePointer = inputPointer === 0 ? 0 : losslessCopyIn(name);
  var status = 1;
  if (namePointer !== 0) status = _webCheck(inputPointer, input.length, namePointer, name.length);
  if (inputPointer !== 0) _webFree(inputPointer);
  if (namePointer !== 0) _webFree(namePointer);
  if (status !== 0) {
    _webRelease();
    postMessage({type: status === 1 ? 'memory' : 'internal', heapBytes: HEAPU8.length});
    return;
  }
  var lossless = _webLossless() === 1;
  var report = losslessCopyOut(_webReport(), _webReportSize());
  var explanation = losslessCopyOut(_webExplanation(), _webExplanationSize());
  _webRelease();
  postMessage({type: 'result', lossless: lossless, report: report.buffer,
               explanation: explanation.buffer, heapBytes: HEAPU8.length},
              [report.buffer, explanation.buffer]);
}

Module['onRuntimeInitialized'] = function () {
  postMessage({type: 'ready'});
};

self.onmessage = function (event) {
  losslessCheck(event.data);
};
