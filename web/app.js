// The page's side: takes the input as bytes (typed, an example, or a file as it
// is on disk) and the choices of reading, design and closure, hands them to the
// engine's worker, and shows the verdict, the report and the explanation, with
// the files to download: the report, the explanation, the designed
// decomposition. It also grades an answer against the input, and fills the
// input with a new exercise.
'use strict';
(function () {
  const kLosslessWord = 'veszteségmentes';
  const kWordBytes = {lossless: 15, lossy: 19};  // the verdict words as the report writes them
  const kLargeHeap = 256 * 1024 * 1024;  // a worker that grew past this is replaced after its run
  // Larger texts are offered for download but not laid out in the page, so
  // that showing them never stalls it.
  const kShownInputBytes = 256 * 1024;
  const kShownReportChars = 64 * 1024;
  const kShownExplanationBytes = 512 * 1024;

  const $ = (id) => document.getElementById(id);
  const input = $('input'), file = $('file'), check = $('check'), cancel = $('cancel');
  const status = $('status'), progress = $('progress'), result = $('result');
  const verdict = $('verdict'), report = $('report'), explanation = $('explanation');
  const reportLink = $('report-download'), explanationLink = $('explanation-download');
  const explanationNote = $('explanation-note');
  const answer = $('answer'), grade = $('grade'), generate = $('generate'), seed = $('seed');
  const gradeResult = $('grade-result'), gradeTotal = $('grade-total'), gradeItems = $('grade-items');
  const reading = $('reading'), normalize = $('normalize'), closure = $('closure');
  const items = $('items'), points = $('points'), kind = $('kind'), words = $('words');
  const designLink = $('design-download'), designNote = $('design-note');
  const language = $('language');
  const summary = $('summary'), sections = $('sections'), stepper = $('stepper');
  const stepView = $('step-view'), stepCount = $('step-count');
  const stepPrevious = $('step-previous'), stepNext = $('step-next');

  // The page's own words in the chosen language: the catalogue's entries of the context "page"
  // (po/*.po), which the build writes into the page as losslessPageCatalogues. The English text
  // is the key, as in gettext; a text the catalogue lacks stays English. {1}, {2}, ... are filled
  // with the values.
  let pageWords = {};
  function t(english, ...values) {
    const text = Object.prototype.hasOwnProperty.call(pageWords, english) ? pageWords[english] : english;
    return text.replace(/\{([1-9])\}/g, (whole, k) => (k <= values.length ? String(values[k - 1]) : whole));
  }
  // Marks a text kept in a table for translation where it is shown.
  const translatable = (english) => english;
  // The texts the script put into elements, said again when the language changes; null for a
  // text from elsewhere (the engine's, a file's name), left as it is.
  const saidTexts = new Map();
  function show(element, english, ...values) {
    saidTexts.set(element, [english, values]);
    const text = t(english, ...values);
    if (element.tagName === 'OPTGROUP') element.label = text;
    else element.textContent = text;
  }
  function showRaw(element, text) {
    saidTexts.set(element, null);
    element.textContent = text;
  }
  // The words the page is written with, as tools/page-strings finds them for the catalogue: an
  // element with text of its own whose other children are text markup alone (code, b, i, em,
  // strong, kbd, without attributes) is one text, its inner HTML with blanks run together; in
  // any other element each run of its own text is one text, and its children are looked at in
  // turn; the title and aria-label attributes too. Nothing inside translate="no", script, style,
  // textarea, pre.
  const kUntranslated = '[translate="no"], script, style, textarea, pre';
  const kTextMarkup = ['CODE', 'B', 'I', 'EM', 'STRONG', 'KBD'];
  const squeezed = (text) => text.replace(/[ \t\n\r\f]+/g, ' ').trim();
  const written = [];  // [element or text node, attribute or null, the English]
  function collectWritten(element) {
    if (element.matches(kUntranslated)) return;
    const own = [...element.childNodes].filter(
        (node) => node.nodeType === Node.TEXT_NODE && node.data.trim() !== '');
    const markupOnly = [...element.children].every(
        (child) => kTextMarkup.includes(child.tagName) && child.attributes.length === 0);
    if (own.length > 0 && markupOnly) {
      written.push([element, null, squeezed(element.innerHTML)]);
      return;
    }
    for (const node of own) written.push([node, null, squeezed(node.data)]);
    for (const child of element.children) collectWritten(child);
  }
  collectWritten(document.documentElement);
  for (const element of document.querySelectorAll('[title], [aria-label]')) {
    if (element.closest(kUntranslated)) continue;
    for (const name of ['title', 'aria-label']) {
      if (element.getAttribute(name)) written.push([element, name, squeezed(element.getAttribute(name))]);
    }
  }
  function translatePage() {
    for (const [element, attribute, english] of written) {
      if (saidTexts.has(element)) continue;
      const text = t(english);
      if (attribute) {
        element.setAttribute(attribute, text);
      } else if (element.nodeType === Node.TEXT_NODE) {
        // The blanks around a text beside other elements stay.
        element.data = element.data.replace(/^([ \t\n\r\f]*)[^]*?([ \t\n\r\f]*)$/,
                                            (whole, before, after) => before + text + after);
      } else if (/[<&]/.test(english + text)) {
        element.innerHTML = text;  // the catalogue's own text markup
      } else {
        element.textContent = text;
      }
    }
    for (const [element, said] of saidTexts) {
      if (!element.isConnected) saidTexts.delete(element);  // a link of an earlier result
      else if (said) show(element, said[0], ...said[1]);
    }
  }
  // The textbook exercises, each with the design it shows.
  const kTextbook = {
    '1_keys_and_cover.txt': {title: translatable('Keys and a minimal cover of one relation'), normalize: ''},
    '2_synthesis_3nf.txt': {title: translatable('3NF synthesis of a school timetable'),
                          normalize: '3nf'},
    '3_bcnf_loses_a_dependency.txt': {title: translatable('A BCNF split that loses a dependency'),
                                    normalize: 'bcnf'},
    '4_split_4nf.txt': {title: translatable('A 4NF split (course ->> teacher)'), normalize: '4nf'},
    '5_lossless_join.txt': {title: translatable('A lossless join of five schemas'),
                          normalize: ''},
    '6_lossy_join.txt': {title: translatable('A lossy join (student, course, teacher)'), normalize: ''},
  };
  let chaseSteps = [], shownStep = 0;

  // The worker is built from the engine's own text: a page opened from disk
  // may not load a worker script by its address.
  const workerUrl = URL.createObjectURL(
      new Blob(['(' + losslessWorkerMain.toString() + ')();'], {type: 'text/javascript'}));
  let worker = null, workerReady = false, waitingJob = null, running = null;
  let openedFile = null;  // {name, bytes} while the text area still shows that file
  let downloadUrls = [], timer = 0, finishedRuns = 0;

  function setState(state) {
    document.body.dataset.state = state;
    const busy = state === 'running';
    check.disabled = grade.disabled = generate.disabled = busy;
    cancel.disabled = !busy;
    progress.hidden = !busy;
  }

  function startWorker() {
    workerReady = false;
    worker = new Worker(workerUrl);
    worker.onmessage = (event) => onWorkerMessage(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      if (!running) {
        // It failed to start: starting it again would fail the same way.
        show(status, 'The engine cannot run in this browser: {1}', event.message);
        setState('error');
        check.disabled = true;
        return;
      }
      finish('error', 'The engine stopped unexpectedly; it has been restarted.');
      restartWorker();
    };
  }

  function restartWorker() {
    worker.terminate();
    startWorker();
  }

  function onWorkerMessage(message) {
    if (message.type === 'ready') {
      workerReady = true;
      if (!running && document.body.dataset.state === 'loading') {
        setState('ready');
        show(status, 'Ready.');
      }
      if (waitingJob) send(waitingJob);
      waitingJob = null;
      return;
    }
    const answered = ['result', 'graded', 'refused', 'generated'].includes(message.type);
    if (message.type === 'result') showResult(message);
    else if (message.type === 'graded') showGrade(message);
    else if (message.type === 'refused') showRefusal(message.reason);
    else if (message.type === 'generated') showExercise(message);
    else if (message.type === 'memory') showFailure('memory');
    else showFailure('internal');
    if (!answered || message.heapBytes > kLargeHeap) restartWorker();
  }

  function utf8(bytes) {
    try {
      return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch (error) {
      return null;
    }
  }

  // A file that is valid UTF-8 is shown as UTF-8, any other as Windows-1250.
  function showable(bytes) {
    const text = utf8(bytes);
    return text !== null ? text : new TextDecoder('windows-1250').decode(bytes);
  }

  // The input and the choices: the reading, the design ('' for none), the
  // closure (null for none). Typed text has no file name: the explanation names none.
  function currentJob() {
    const job = openedFile ? {name: openedFile.name, bytes: openedFile.bytes.slice().buffer}
                           : {name: '', bytes: new TextEncoder().encode(input.value).buffer};
    job.lenient = reading.value === 'lenient';
    job.normalize = normalize.value;
    job.closure = closure.value === '' ? null : closure.value;
    return job;
  }

  function send(job) {
    job.language = language.value;
    worker.postMessage(job, [job.bytes, job.answer].filter((buffer) => buffer !== undefined));
  }

  // What the status says while a job runs, and after a while.
  const kDoing = {
    check: [translatable('Checking…'), translatable('Checking… {1} s')],
    grade: [translatable('Grading…'), translatable('Grading… {1} s')],
    generate: [translatable('Making an exercise…'), translatable('Making an exercise… {1} s')],
  };

  // Hands a job to the worker, with the page busy until it answers.
  function startJob(job, doing) {
    // The lenient reading is UTF-8 whatever the file's encoding.
    running = {name: job.name || 'input.txt', started: performance.now(), normalize: job.normalize,
               inputIsUtf8: job.lenient || (job.bytes ? utf8(new Uint8Array(job.bytes)) !== null : true)};
    setState('running');
    show(status, kDoing[doing][0]);
    timer = setInterval(() => {
      const seconds = (performance.now() - running.started) / 1000;
      show(status, kDoing[doing][1], seconds.toFixed(1));
    }, 200);
    if (workerReady) send(job);
    else waitingJob = job;
  }

  function startCheck() {
    if (running) return;
    result.hidden = true;
    startJob(currentJob(), 'check');
  }

  // The answer is graded against the input as it would be checked.
  function startGrade() {
    if (running) return;
    const job = currentJob();
    job.type = 'grade';
    job.answer = new TextEncoder().encode(answer.value).buffer;
    // Blanks around "," and "=" are let go: "keys, cover" is keys,cover.
    job.items = items.value.replace(/\s*([,=])\s*/g, '$1').trim();
    job.points = points.value.replace(/\s*([,=])\s*/g, '$1').trim();
    gradeResult.hidden = true;
    startJob(job, 'grade');
  }

  // A seed below 2^32 from the browser's generator, or the one asked for.
  function startExercise(asked) {
    if (running) return;
    let chosen = asked;
    if (chosen === undefined) {
      const word = new Uint32Array(1);
      crypto.getRandomValues(word);
      chosen = word[0] || 1;
    }
    startJob({type: 'generate', seed: chosen, kind: kind.value, words: words.checked}, 'generate');
  }

  function showGrade(message) {
    const graded = JSON.parse(message.grade).grade;
    gradeItems.replaceChildren();
    for (const item of graded.items) {
      const line = document.createElement('li');
      line.className = item.correct === true ? 'right' : item.correct === false ? 'wrong' : 'undecided';
      line.textContent = item.item + ': ' + item.reason;
      gradeItems.append(line);
    }
    if (graded.maxPoints === undefined) {
      show(gradeTotal, '{1} of {2} right', graded.correct, graded.total);
    } else {
      show(gradeTotal, '{1} of {2} right, {3} of {4} points', graded.correct, graded.total,
           graded.points, graded.maxPoints);
    }
    gradeResult.hidden = false;
    finish('done', translatable('Graded in {1} s.'));
  }

  // A scheme lossless-explain would refuse: what it would say, and no grade.
  function showRefusal(reason) {
    finish('refused', '');
    showRaw(status, reason);
  }

  function showExercise(message) {
    openedFile = null;
    input.value = message.problem;
    input.placeholder = '';
    answer.value = '';
    gradeResult.hidden = true;
    result.hidden = true;
    seed.hidden = false;
    seed.dataset.seed = String(message.seed);
    // The kind and the naming, where not the default, go with the seed.
    const query = (message.kind === 'all' ? '' : '&kind=' + message.kind) +
        (message.words ? '&names=words' : '');
    const options = (message.kind === 'all' ? '' : ' --kind ' + message.kind) +
        (message.words ? ' --names words' : '');
    show(seed, 'Exercise seed {1}: the same seed gives the same exercise (index.html?seed={1}{2}, ' +
         'or lossless-explain --generate 1 --seed {1}{3}).', message.seed, query, options);
    finish('done', translatable('A new exercise: check it, or write your answer below and grade it.'));
  }

  // message: English, {1} the seconds the job took.
  function finish(state, message) {
    clearInterval(timer);
    const seconds = running ? (performance.now() - running.started) / 1000 : 0;
    show(status, message, seconds.toFixed(2));
    running = null;
    finishedRuns += 1;
    document.body.dataset.runs = String(finishedRuns);
    setState(state);
  }

  function cancelCheck() {
    if (!running) return;
    waitingJob = null;
    restartWorker();
    result.hidden = true;
    finish('cancelled', translatable('Cancelled after {1} s: no verdict.'));
  }

  function replaceDownloads(reportBytes, explanationBytes, designBytes) {
    downloadUrls.forEach((url) => URL.revokeObjectURL(url));
    const stem = running.name.replace(/\.[^.]*$/, '') || 'input';
    downloadUrls = [
      URL.createObjectURL(new Blob([reportBytes], {type: 'application/octet-stream'})),
      URL.createObjectURL(new Blob([explanationBytes], {type: 'text/html'})),
      URL.createObjectURL(new Blob([designBytes], {type: 'application/octet-stream'})),
    ];
    reportLink.href = downloadUrls[0];
    reportLink.download = stem + '-report.txt';
    explanationLink.href = downloadUrls[1];
    explanationLink.download = stem + '-explanation.html';
    designLink.href = downloadUrls[2];
    designLink.download = stem + '-' + running.normalize + '.txt';
  }

  // The report's echo is the input's names byte for byte: shown in the
  // input's encoding, followed by the verdict word.
  function showReport(bytes, lossless) {
    const echo = bytes.subarray(0, bytes.length - kWordBytes[lossless ? 'lossless' : 'lossy']);
    const text = running.inputIsUtf8 ? new TextDecoder('utf-8').decode(echo)
                             : new TextDecoder('windows-1250').decode(echo);
    const shown = text.length <= kShownReportChars ? text
        : text.slice(0, kShownReportChars) + '\n' + t('… (the rest is in the downloaded report)') + '\n\n';
    report.textContent = shown.replace(/\r\n/g, '\n') + (lossless ? '' : 'nem ') + kLosslessWord;
  }

  // The explanation page is shown in a frame that may run no script; its
  // bytes are read in the charset the page declares.
  function showExplanation(bytes) {
    const tooLarge = bytes.length > kShownExplanationBytes;
    explanation.hidden = tooLarge;
    explanationNote.hidden = !tooLarge;
    show(explanationNote, 'The explanation is {1} MB, too large to show here: download it to read it.',
         (bytes.length / 1048576).toFixed(1));
    if (tooLarge) {
      explanation.srcdoc = '';
      return;
    }
    const head = new TextDecoder('windows-1250').decode(bytes.subarray(0, 1024));
    const declared = /charset=["']?([\w-]+)/i.exec(head);
    let decoder;
    try {
      decoder = new TextDecoder(declared ? declared[1] : 'utf-8');
    } catch (error) {
      decoder = new TextDecoder('windows-1250');
    }
    explanation.srcdoc = decoder.decode(bytes);
  }

  function fitExplanation() {
    const page = explanation.contentDocument;
    if (page && page.documentElement) {
      explanation.style.height = page.documentElement.scrollHeight + 2 + 'px';
    }
  }

  // Scrolls the window to an element of the explanation, below the section bar.
  function scrollToExplained(element) {
    const top = explanation.getBoundingClientRect().top + window.scrollY + element.offsetTop;
    window.scrollTo({top: Math.max(0, top - sections.offsetHeight - 8)});
  }

  // text: the link's words; english, when given, is the English they are said in again.
  function sectionLink(text, onClick, english) {
    const link = document.createElement('a');
    link.href = '#';
    if (english) show(link, english);
    else link.textContent = text;
    link.addEventListener('click', (event) => {
      event.preventDefault();
      onClick();
    });
    return link;
  }

  // The bar of the explanation's sections, which stays at the top while the page scrolls.
  function showSections(page) {
    sections.replaceChildren();
    if (!stepper.hidden) {
      sections.append(sectionLink('', () => stepper.scrollIntoView(), translatable('Step through')));
    }
    for (const heading of page.querySelectorAll('section[id] > h2')) {
      sections.append(sectionLink(heading.textContent, () => scrollToExplained(heading)));
    }
    sections.hidden = sections.childElementCount === 0;
  }

  // A table wider than its box (a phone, a tableau of many names) is fitted, not cut off: its
  // names wrap, then a tableau is turned (its names down the side, its rows across), then it
  // gets smaller, turned or not. Each stage is taken by the tables still too wide all at once,
  // so a long explanation is laid out a few times only; one too wide even then scrolls in its
  // box. The symbols themselves never wrap.
  const kFitStages = [[false, 1], [true, 1], [false, 0.85], [true, 0.85], [false, 0.7], [true, 0.7],
                      [false, 0.6], [true, 0.6]];  // [turned, size]
  const kFitStyle = 'table.fit th,table.fit td{padding:.1em .3em}' +
      'table.fit:not(.turned) thead th,table.fit.turned tbody th{white-space:pre-wrap;' +
      'overflow-wrap:anywhere}table.turned .win{background:#c8e6c9}';
  const originalTables = new WeakMap();  // a fitted table's box -> the table as written

  function tooWide(box) {
    return box.scrollWidth > box.clientWidth + 1;
  }

  // The tableau with its columns as rows: the first row names the rows, each next one a name.
  function turnedTable(table) {
    const rows = [...table.rows];
    const turned = table.ownerDocument.createElement('table');
    turned.className = table.className + ' turned';
    const head = turned.createTHead(), body = turned.createTBody();
    for (let column = 0; column < rows[0].cells.length; ++column) {
      const line = (column === 0 ? head : body).insertRow();
      for (const row of rows) {
        const cell = row.cells[column].cloneNode(true);
        if (row.classList.contains('win')) cell.classList.add('win');
        line.append(cell);
      }
    }
    return turned;
  }

  function fitTables(root) {
    const boxes = [...root.querySelectorAll('.scroll')].filter((box) => box.querySelector('table'));
    for (const box of boxes) {
      const original = originalTables.get(box);
      if (original) box.replaceChildren(original.cloneNode(true));
    }
    let wide = boxes.filter(tooWide);
    for (const box of wide) {
      if (!originalTables.has(box)) originalTables.set(box, box.querySelector('table').cloneNode(true));
    }
    for (const [turn, size] of kFitStages) {
      if (wide.length === 0) return;
      for (const box of wide) {
        const original = originalTables.get(box);
        // Only tableaux turn: a table of sentences reads across.
        if (turn && original.classList.contains('wrap')) continue;
        const table = turn ? turnedTable(original) : original.cloneNode(true);
        table.classList.add('fit');
        if (size !== 1) table.style.fontSize = size + 'em';
        box.replaceChildren(table);
      }
      wide = wide.filter(tooWide);
    }
  }

  function fitExplained() {
    const page = explanation.contentDocument;
    if (page && page.body && !explanation.hidden) fitTables(page);
    fitTables(stepView);
    fitExplanation();
  }

  // The chase one step at a time: the starting tableau, then each step's sentence and tableau.
  function collectSteps(page) {
    chaseSteps = [];
    const steps = [...page.querySelectorAll('.step')];
    const startSection = steps.length ? steps[0].closest('section').previousElementSibling : null;
    const start = startSection ? startSection.querySelector('.scroll') : null;
    if (start) {
      const heading = document.createElement('h4');
      heading.textContent = startSection.querySelector('h2').textContent;
      chaseSteps.push([heading, start.cloneNode(true)]);
    }
    // Copies, as they were written: fitting the explanation's tables leaves them alone.
    for (const step of steps) chaseSteps.push([...step.children].map((node) => node.cloneNode(true)));
    shownStep = 0;
    stepper.hidden = chaseSteps.length === 0;
    showStep();
  }

  function showStep() {
    if (chaseSteps.length === 0) return;
    stepView.replaceChildren(...chaseSteps[shownStep].map((node) => document.importNode(node, true)));
    fitTables(stepView);
    if (shownStep === 0 && chaseSteps.length > 1) show(stepCount, 'Start of {1}', chaseSteps.length - 1);
    else show(stepCount, 'Step {1} of {2}', shownStep, chaseSteps.length - 1);
    stepPrevious.disabled = shownStep === 0;
    stepNext.disabled = shownStep === chaseSteps.length - 1;
  }

  function moveStep(by) {
    shownStep = Math.min(Math.max(shownStep + by, 0), chaseSteps.length - 1);
    showStep();
  }

  // One relation: its keys and form lead, as the explanation's answer line gives them.
  function showSummary(page) {
    // The explanation writes the answer in its own language.
    const answer = page.querySelector('p.answer');
    showRaw(summary, answer ? answer.textContent : '');
    summary.hidden = !answer;
  }

  function explanationLoaded() {
    fitExplanation();
    const page = explanation.contentDocument;
    if (!page || !page.body || explanation.hidden) {
      stepper.hidden = sections.hidden = summary.hidden = true;
      return;
    }
    page.documentElement.classList.add('embedded');
    const fitStyle = page.createElement('style');
    fitStyle.textContent = kFitStyle;
    page.head.append(fitStyle);
    collectSteps(page);
    showSections(page);
    showSummary(page);
    fitTables(page);
    fitExplanation();
  }

  function showResult(message) {
    const reportBytes = new Uint8Array(message.report);
    const explanationBytes = new Uint8Array(message.explanation);
    const designBytes = new Uint8Array(message.design);
    if (message.lossless) show(verdict, 'lossless (veszteségmentes)');
    else show(verdict, 'not lossless (nem veszteségmentes)');
    verdict.className = message.lossless ? 'lossless' : 'lossy';
    showReport(reportBytes, message.lossless);
    replaceDownloads(reportBytes, explanationBytes, designBytes);
    showExplanation(explanationBytes);
    reportLink.hidden = explanationLink.hidden = false;
    // A design that was asked for but not decided has no file to offer.
    const designed = running.normalize !== '' && designBytes.length > 0;
    designLink.hidden = !designed;
    designNote.hidden = running.normalize === '' || designed;
    result.hidden = false;
    finish('done', translatable('Checked in {1} s.'));
  }

  function showFailure(kind) {
    if (kind === 'memory') {
      show(verdict, 'Nincs eleg memoria! The problem does not fit in the memory this browser gives the page.');
    } else {
      show(verdict, 'Internal error: the engine contradicted itself. Please report this input.');
    }
    verdict.className = 'failed';
    report.textContent = '';
    explanation.srcdoc = '';
    stepper.hidden = sections.hidden = summary.hidden = true;
    reportLink.hidden = explanationLink.hidden = designLink.hidden = true;
    designNote.hidden = true;
    result.hidden = false;
    finish(kind === 'memory' ? 'memory' : 'error', translatable('No verdict ({1} s).'));
  }

  async function openFile(chosen) {
    if (!chosen || running) return;
    const bytes = new Uint8Array(await chosen.arrayBuffer());
    openedFile = {name: chosen.name, bytes: bytes};
    seed.hidden = true;
    input.value = bytes.length <= kShownInputBytes ? showable(bytes) : '';
    input.placeholder = bytes.length <= kShownInputBytes ? ''
        : t('{1} is too large to show here; it is checked as it is on disk.', chosen.name);
    show(status, 'Opened {1} ({2} bytes).', chosen.name, bytes.length);
    startCheck();
  }

  // label and a textbook example's title are English, shown in the page's language; a file's
  // name stays as it is.
  function exampleGroup(label, examples, textbook) {
    const group = document.createElement('optgroup');
    show(group, label);
    for (const example of examples) {
      const option = document.createElement('option');
      option.value = example.name;
      if (textbook && kTextbook[example.name]) show(option, kTextbook[example.name].title);
      else showRaw(option, example.name);
      group.append(option);
    }
    $('example').append(group);
  }
  exampleGroup(translatable('Textbook exercises'), losslessTextbook, true);
  exampleGroup(translatable('Files of examples/'), losslessExamples, false);

  // Fills the input with an example and checks it; a textbook one sets its design.
  function useExample(name) {
    const textbook = losslessTextbook.find((item) => item.name === name);
    const example = textbook || losslessExamples.find((item) => item.name === name);
    if (!example || running) return;
    openedFile = null;
    seed.hidden = true;
    input.value = example.text;
    if (textbook) normalize.value = (kTextbook[name] || {normalize: ''}).normalize;
    startCheck();
  }
  $('example').addEventListener('change', (event) => useExample(event.target.value));
  stepPrevious.addEventListener('click', () => moveStep(-1));
  stepNext.addEventListener('click', () => moveStep(1));
  input.addEventListener('input', () => {
    openedFile = null;
    seed.hidden = true;  // the seed no longer names what the input holds
    input.placeholder = '';
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) startCheck();
  });
  file.addEventListener('change', () => openFile(file.files[0]).finally(() => { file.value = ''; }));
  check.addEventListener('click', startCheck);
  grade.addEventListener('click', startGrade);
  generate.addEventListener('click', () => startExercise());
  cancel.addEventListener('click', cancelCheck);
  // A changed choice checks the input again, once a result is shown.
  for (const control of [reading, normalize, closure]) {
    control.addEventListener('change', () => {
      if (!result.hidden && !running) startCheck();
    });
  }
  explanation.addEventListener('load', explanationLoaded);
  // A new width fits the tables again, once a frame.
  let fittedWidth = window.innerWidth, fitQueued = false;
  window.addEventListener('resize', () => {
    if (window.innerWidth === fittedWidth) {
      fitExplanation();
      return;
    }
    fittedWidth = window.innerWidth;
    if (fitQueued) return;
    fitQueued = true;
    requestAnimationFrame(() => {
      fitQueued = false;
      fitExplained();
    });
  });

  const dropZone = $('input-section');
  dropZone.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dragging');
  });
  dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dragging'));
  dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dragging');
    openFile(event.dataTransfer.files[0]);
  });

  // The language of the explanation: the one last chosen here, else the browser's first that the
  // engine speaks, else English.
  const kLanguageKey = 'lossless-language';
  function rememberedLanguage() {
    try {
      return localStorage.getItem(kLanguageKey);
    } catch (error) {
      return null;  // storage refused (a private window, a page from disk in some browsers)
    }
  }
  function browserLanguage() {
    for (const tag of navigator.languages || [navigator.language || '']) {
      const code = tag.toLowerCase().split('-')[0];
      if (code === 'hu' || code === 'en') return code;
    }
    return 'en';
  }
  function useLanguage(code) {
    language.value = code === 'hu' ? 'hu' : 'en';
    document.documentElement.lang = language.value;
    pageWords = (typeof losslessPageCatalogues !== 'undefined' && losslessPageCatalogues[language.value]) || {};
    translatePage();
  }
  useLanguage(rememberedLanguage() || browserLanguage());
  language.addEventListener('change', () => {
    useLanguage(language.value);
    // The explanation shown is said again in the new language; a grade's reasons, in the old one,
    // go (Grade gives them again).
    gradeResult.hidden = true;
    gradeItems.replaceChildren();
    if (!result.hidden && !running) startCheck();
    try {
      localStorage.setItem(kLanguageKey, language.value);
    } catch (error) {
      // Not remembered, still used.
    }
  });

  setState('loading');
  startWorker();
  // ?input=TEXT fills the text area and checks it; reading=strict (or lenient, the default),
  // normalize=3nf|bcnf|4nf and closure=NAMES set the choices first; ?seed=S makes
  // that exercise (kind=K and names=words as lossless-explain --kind and --names take them);
  // items=LIST and points=ITEM=N,... are the grading scheme.
  const params = new URLSearchParams(location.search);
  if (['strict', 'lenient'].includes(params.get('reading'))) reading.value = params.get('reading');
  if (['3nf', 'bcnf', '4nf'].includes(params.get('normalize'))) normalize.value = params.get('normalize');
  if (params.get('closure') !== null) closure.value = params.get('closure');
  if (params.get('items') !== null) items.value = params.get('items');
  if (params.get('points') !== null) points.value = params.get('points');
  if ([...kind.options].some((option) => option.value === params.get('kind'))) kind.value = params.get('kind');
  if (params.get('names') === 'words') words.checked = true;
  const query = params.get('input');
  const askedSeed = Number(params.get('seed'));
  if (query !== null) {
    input.value = query;
    startCheck();
  } else if (params.has('seed') && Number.isSafeInteger(askedSeed) && askedSeed >= 0) {
    startExercise(askedSeed);
  } else if (losslessTextbook.length > 0) {
    // Not a bare form: the first textbook exercise, checked, shows what the page does.
    $('example').value = losslessTextbook[0].name;
    useExample(losslessTextbook[0].name);
  }
})();
