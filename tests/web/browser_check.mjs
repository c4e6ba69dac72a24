// The browser page checked in Chromium: report downloads equal to lossless's
// own output, encodings, markup as text, the reading, design and closure
// choices (downloads equal to lossless-explain's), an answer graded and an
// exercise made as lossless-explain does it, no network, a large input, Cancel,
// the memory refusal, screenshots, and the page opened from file://.
// Usage: node browser_check.mjs ROOT NATIVE_BUILD PAGE_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {CheckFailure, download, expect, launch, nextRun, openTab, runCount, serve,
        temporaryDirectory} from './harness.mjs';

const [root, nativeBuild, pageDir] = process.argv.slice(2);
const work = temporaryDirectory('lossless-check-');
const kPageFiles = ['', 'index.html'];  // the page is one file
const kMinScreenshotBytes = 10000;

// lossless's report for the bytes of file, as written to its output file.
function nativeReport(file) {
  const output = path.join(work, 'native-report');
  execFileSync(path.join(nativeBuild, 'lossless'), [file, output], {stdio: ['ignore', 'ignore', 'inherit']});
  return fs.readFileSync(output);
}

// lossless-explain's grade of the answer file against the problem file, as JSON; scheme
// holds its --items and --points, when given.
function nativeGrade(problemFile, answerFile, {items = '', points = ''} = {}) {
  const scheme = [...(items ? ['--items', items] : []), ...(points ? ['--points', points] : [])];
  const output = execFileSync(path.join(nativeBuild, 'lossless-explain'),
                              ['--grade', problemFile, '--format', 'json', ...scheme, answerFile]);
  return JSON.parse(output.toString('utf8')).grade;
}

// Types the answer and the scheme, grades it, and returns the grade as the page shows it.
async function gradeInPage(tab, answer, {items = '', points = ''} = {}, ending = 'done') {
  await tab.page.evaluate((text, scheme) => {
    document.getElementById('answer').value = text;
    document.getElementById('items').value = scheme.items;
    document.getElementById('points').value = scheme.points;
  }, answer, {items, points});
  const before = await runCount(tab.page);
  await tab.page.click('#grade');
  expect(await nextRun(tab.page, before) === ending, `the grade did not end ${ending}`);
  return {
    items: await tab.page.$$eval('#grade-items li',
                                 (items) => items.map((item) => ({mark: item.className, text: item.textContent}))),
    total: await tab.page.$eval('#grade-total', (element) => element.textContent),
    status: await tab.page.$eval('#status', (element) => element.textContent),
  };
}

// The page's grade items are lossless-explain's, mark and reason.
function expectItemsAsGraded(shown, expected, label) {
  expect(shown.items.length === expected.items.length,
         `${label}: ${shown.items.length} items shown, lossless-explain grades ${expected.items.length}`);
  expected.items.forEach((item, i) => {
    const mark = item.correct === true ? 'right' : item.correct === false ? 'wrong' : 'undecided';
    expect(shown.items[i].mark === mark && shown.items[i].text === `${item.item}: ${item.reason}`,
           `${label}: item ${i} shown as ${JSON.stringify(shown.items[i])}, graded ${JSON.stringify(item)}`);
  });
}

async function inputText(page) {
  return page.$eval('#input', (element) => element.value);
}

// lossless-explain's standard output for args.
function nativeExplain(args) {
  return execFileSync(path.join(nativeBuild, 'lossless-explain'), args,
                      {stdio: ['ignore', 'pipe', 'inherit']});
}

function writeInput(name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  return file;
}

function generate(kind, size) {
  return writeInput(`${kind}-${size}.txt`,
                    execFileSync(path.join(nativeBuild, 'bench', 'generate'), [kind, String(size)]));
}

function verdictOf(page) {
  return page.$eval('#verdict', (element) => element.textContent);
}

// Checks the input in file through the file picker and compares the page's
// report download and verdict with lossless's.
async function checkFileLikeNative(tab, file) {
  const before = await runCount(tab.page);
  const picker = await tab.page.$('#file');
  await picker.uploadFile(file);
  await compareWithNative(tab, file, before);
}

async function compareWithNative(tab, file, before) {
  const label = path.basename(file);
  expect(await nextRun(tab.page, before) === 'done', `${label}: the check did not finish`);
  const expected = nativeReport(file);
  const {bytes, name} = await download(tab, 'report-download');
  expect(Buffer.compare(bytes, expected) === 0,
         `${label}: report download differs from lossless:\n${bytes.toString('latin1')}\n---\n` +
         expected.toString('latin1'));
  expect(name.endsWith('-report.txt'), `${label}: report offered as ${name}`);
  const lossy = expected.toString('latin1').endsWith('nem vesztes\u00e9gmentes');
  const verdict = await verdictOf(tab.page);
  expect(lossy ? verdict.startsWith('not lossless') && verdict.includes('nem veszteségmentes')
               : verdict.startsWith('lossless') && verdict.includes('veszteségmentes'),
         `${label}: verdict shown "${verdict}", lossless wrote ${lossy ? 'lossy' : 'lossless'}`);
}

// Windows-1250 bytes of the few letters the file below uses.
function windows1250(text) {
  const codes = {'é': 0xe9, 'Á': 0xc1, 'á': 0xe1, 'ő': 0xf5, 'Š': 0x8a, 'í': 0xed};
  return Buffer.from([...text].map((letter) => codes[letter] ?? letter.charCodeAt(0)));
}

// Sets the page's choices without checking again (no change event).
async function setChoices(page, {reading = 'strict', normalize = '', closure = ''} = {}) {
  await page.evaluate((choices) => {
    document.getElementById('reading').value = choices.reading;
    document.getElementById('normalize').value = choices.normalize;
    document.getElementById('closure').value = choices.closure;
  }, {reading, normalize, closure});
}

async function explanationText(tab) {
  const frame = await (await tab.page.$('#explanation')).contentFrame();
  return frame.$eval('body', (body) => body.textContent);
}

async function reportText(page) {
  return page.$eval('#report', (element) => element.textContent);
}

// text appears in the explanation as characters, and no element came of it.
async function expectShownAsText(tab, text) {
  const frame = await (await tab.page.$('#explanation')).contentFrame();
  const explained = await frame.$eval('body', (body) => body.textContent);
  expect(explained.includes(text), `the explanation does not show ${text} as text`);
  const images = await tab.page.$$eval('img', (list) => list.length) +
                 await frame.$$eval('img', (list) => list.length);
  expect(images === 0, `${text} became an element`);
}

function textbookFiles() {
  const dir = path.join(root, 'web/examples');
  return fs.readdirSync(dir).filter((name) => name.endsWith('.txt')).sort()
      .map((name) => path.join(dir, name));
}

// The explanation frame's document, for reading what the page built from it.
async function explanationFrame(tab) {
  return (await tab.page.$('#explanation')).contentFrame();
}

// Picks a textbook example and waits for its check; its report is lossless's.
async function pickTextbook(tab, file) {
  const before = await runCount(tab.page);
  await tab.page.select('#example', path.basename(file));
  await compareWithNative(tab, file, before);
}

// What is cut off on the page as it is laid out now: a document wider than its window, or a
// box whose content runs past it sideways (in the page, its step-through and the explanation).
// The sections bar is one line that scrolls sideways on a phone, by design; form fields
// scroll their own text.
async function cutOff(page) {
  return page.evaluate(() => {
    const found = [];
    const look = (document, where) => {
      const root = document.documentElement;
      if (root.scrollWidth > root.clientWidth + 1) {
        found.push(`${where} is ${root.scrollWidth - root.clientWidth} px wider than its window`);
      }
      for (const element of document.body.querySelectorAll('*')) {
        if (element.closest('#sections, input, textarea, select') || element.getClientRects().length === 0) continue;
        const overflow = document.defaultView.getComputedStyle(element).overflowX;
        if (overflow !== 'visible' && element.scrollWidth > element.clientWidth + 1) {
          found.push(`${where}: <${element.localName} class="${element.className}"> holds ` +
                     `${element.scrollWidth} px in ${element.clientWidth} px ` +
                     `("${element.textContent.slice(0, 40)}")`);
        }
      }
    };
    look(document, 'the page');
    // A closed choice shows its option on one line: every option must fit the box, or the
    // one chosen is cut off.
    const measure = document.createElement('canvas').getContext('2d');
    for (const select of document.querySelectorAll('select')) {
      const style = getComputedStyle(select);
      measure.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const room = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) -
                   20;  // the arrow
      for (const option of select.options) {
        const width = Math.ceil(measure.measureText(option.textContent).width);
        if (width > room) found.push(`the choice ${select.id}: "${option.textContent}" needs ${width} px of ${room}`);
      }
    }
    const frame = document.getElementById('explanation');
    if (frame.contentDocument && frame.contentDocument.body) look(frame.contentDocument, 'the explanation');
    return found;
  });
}

async function expectNothingCutOff(page, label) {
  const found = await cutOff(page);
  expect(found.length === 0, `${label}: cut off: ${found.join('; ')}`);
}

// A tableau of many long names: too wide for a phone unless it is fitted.
const kWideInput = (() => {
  const names = ['hallgató_azonosító', 'hallgató_neve', 'kurzus_kódja', 'kurzus_címe', 'oktató_neve',
                 'oktató_szobája', 'terem_száma', 'időpont', 'félév', 'érdemjegy'];
  const schemas = [[0, 1], [2, 3, 4], [4, 5], [2, 6, 7, 8], [0, 2, 8, 9]];
  return schemas.map((schema) => schema.map((i) => names[i]).join(',')).join('\n') + '\n\n' +
      `${names[0]}->${names[1]}\n${names[2]}->${names[3]},${names[4]}\n${names[4]}->${names[5]}\n` +
      `${names[2]},${names[8]}->${names[6]},${names[7]}\n${names[0]},${names[2]},${names[8]}->${names[9]}\n`;
})();

const checks = {
  // A fresh page reads as probably meant: the verdict meant, what it read at the top, and
  // lossless's verdict beside it. The checks after this one read byte for byte, as lossless.
  async 'the meant reading by default'(tab) {
    expect(await tab.page.$eval('#reading', (element) => element.value) === 'lenient',
           'the page does not default to the meant reading');
    const file = writeInput('labelled.txt', 'R1(A,D)\nR2(A,B,C)\n\nF: A->D, B->C\n');
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(file);
    const cleaned = writeInput('labelled-cleaned.txt', nativeExplain(['--format', 'input', file]));
    await compareWithNative(tab, cleaned, before);
    const shown = await explanationText(tab);
    expect(shown.includes('Read as probably meant'), 'the explanation does not say what it read');
    expect(shown.includes('lossless reads the file byte for byte'),
           'the explanation lacks lossless\'s verdict');
    expect((await verdictOf(tab.page)).startsWith('lossless'), 'the meant reading is lossless');
    await setChoices(tab.page);
  },

  // A .csv file is read as a table: its dependencies found, as lossless-explain --data does.
  async 'a CSV table opened'(tab) {
    const file = writeInput('school.csv', 'Student,Name,Course,Teacher\ns1,Ann,db,Kiss\n' +
                            's1,Ann,os,Nagy\ns2,Bob,db,Kiss\ns3,Cy,os,Nagy\ns3,Cy,ai,Kiss\n');
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(file);
    expect(await nextRun(tab.page, before) === 'done', 'the table was not checked');
    const shown = await explanationText(tab);
    for (const text of ['The data', '5 rows (5 distinct); the columns (4)', 'Course->Teacher',
                        'Name,Teacher->Course']) {
      expect(shown.includes(text), `the table's explanation lacks ${text}`);
    }
    expect((await verdictOf(tab.page)).startsWith('lossless'), 'the table alone is lossless');
  },

  async 'examples and cases equal lossless'(tab) {
    const files = [
      ...fs.readdirSync(path.join(root, 'examples')).filter((name) => name.endsWith('.txt'))
          .map((name) => path.join(root, 'examples', name)),
      ...fs.readdirSync(path.join(root, 'tests/cases')).filter((name) => name.endsWith('.in'))
          .map((name) => path.join(root, 'tests/cases', name)),
      ...textbookFiles(),
    ];
    for (const file of files) await checkFileLikeNative(tab, file);
    return `${files.length} inputs`;
  },

  async 'a UTF-8 name typed in'(tab) {
    const text = 'Név,Ár\nÁr,Főváros\n\nÁr->Főváros';
    await tab.page.$eval('#input', (element) => { element.value = ''; });
    await tab.page.type('#input', text);
    const before = await runCount(tab.page);
    await tab.page.click('#check');
    await compareWithNative(tab, writeInput('typed.txt', Buffer.from(text, 'utf8')), before);
    // Typed in, the input has no file name, and the page names none.
    expect((await explanationText(tab)).includes('Is the decomposition lossless?'),
           'the page invents a file name for typed input');
    const shown = await reportText(tab.page);
    expect(shown.startsWith('Név,Ár\nÁr,Főváros'), `report shown as ${shown}`);
  },

  async 'a Windows-1250 file from disk'(tab) {
    const file = writeInput('windows-1250.txt', windows1250('Név,Ár\r\nÁr,Főváros,Šíp\r\n\r\nÁr->Főváros\r\n'));
    await checkFileLikeNative(tab, file);
    const shown = await reportText(tab.page);
    expect(shown.includes('Ár,Főváros,Šíp'), `Windows-1250 names shown as ${shown}`);
  },

  async 'an example picked, a file dropped'(tab) {
    let before = await runCount(tab.page);
    await tab.page.select('#example', 'later_group.txt');
    await compareWithNative(tab, path.join(root, 'examples/later_group.txt'), before);
    const file = path.join(root, 'tests/cases/crlf_input.in');
    const bytes = [...fs.readFileSync(file)];
    before = await runCount(tab.page);
    await tab.page.evaluate((content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], 'dropped.txt'));
      document.getElementById('input').dispatchEvent(
          new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    }, bytes);
    await compareWithNative(tab, file, before);
  },

  async 'a markup name stays text'(tab, {origin}) {
    const name = '<img src=x onerror=alert(1)>';
    const text = `${name},B\nB,C\n\nB->C\n`;
    await tab.page.goto(`${origin}/index.html?input=${encodeURIComponent(text)}`);
    await compareWithNative(tab, writeInput('markup.txt', text), 0);
    expect((await reportText(tab.page)).startsWith(`${name},B\n`), 'the report lacks the name');
    await expectShownAsText(tab, name);
    // The same as a file name, which the explanation shows as its subject.
    await checkFileLikeNative(tab, writeInput(`${name}.txt`, text));
    await expectShownAsText(tab, `${name}.txt`);
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(tab.seen.dialogs.length === 0, `a dialog opened: ${tab.seen.dialogs}`);
  },

  async 'an answer graded as lossless-explain grades it'(tab) {
    const problem = 'A,C\nB,C\n\nA,B->C\nC->B\n';
    const answer = 'lossless: yes\npreserving: yes\nkeys: A,C; A,B\nbcnf: B,C; A,C\n' +
                   'cover: A,B->C; C->B; A,C->B\nforms: 4NF\n';
    await tab.page.$eval('#input', (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, problem);
    const shown = await gradeInPage(tab, answer);
    const expected = nativeGrade(writeInput('grade-problem.txt', problem),
                                 writeInput('grade-answer.txt', answer));
    expectItemsAsGraded(shown, expected, 'no scheme');
    const total = `${expected.correct} of ${expected.total} right`;
    expect(shown.total === total && expected.correct === 3, `shown "${shown.total}", graded ${total}`);
    return total;
  },

  // The items every answer must have and their points, as lossless-explain --items and
  // --points take them; a scheme it refuses is refused with its words.
  async 'a grading scheme: the items and their points'(tab) {
    const problem = 'A,C\nB,C\n\nA,B->C\nC->B\n';
    await tab.page.$eval('#input', (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, problem);
    const problemFile = writeInput('scheme-problem.txt', problem);
    const cases = [
      {answer: '', items: 'keys,cover', total: '0 of 2 right'},
      {answer: 'lossless: yes\nkeys: A,C; A,B\n', items: 'keys, cover,lossless', points: 'keys = 2,cover=3',
       total: '2 of 3 right, 3 of 6 points'},
      {answer: 'keys: A,C\ncover: A,B->C; C->B\n', points: 'keys=0,cover=10', total: '1 of 2 right, 10 of 10 points'},
    ];
    for (const {answer, total, ...scheme} of cases) {
      const label = JSON.stringify(scheme);
      const shown = await gradeInPage(tab, answer, scheme);
      const typed = Object.fromEntries(Object.entries(scheme).map(([key, value]) => [key, value.replace(/ /g, '')]));
      expectItemsAsGraded(shown, nativeGrade(problemFile, writeInput('scheme-answer.txt', answer), typed), label);
      expect(shown.total === total, `${label}: shown "${shown.total}", expected "${total}"`);
    }
    for (const [scheme, words] of [[{items: 'keys,bogus'}, 'invalid item \'bogus\' for --items'],
                                   [{points: 'keys=2000'}, 'invalid points \'keys=2000\'']]) {
      const shown = await gradeInPage(tab, 'keys: A,C\n', scheme, 'refused');
      expect(shown.status.includes(words) && await tab.page.$eval('#grade-result', (element) => element.hidden),
             `${JSON.stringify(scheme)}: refused as "${shown.status}"`);
    }
    await tab.page.evaluate(() => {
      document.getElementById('items').value = document.getElementById('points').value = '';
    });
    return `${cases.length} schemes, 2 refused`;
  },

  async 'a new exercise with its seed, as lossless-explain makes it'(tab, {origin}) {
    const before = await runCount(tab.page);
    await tab.page.click('#generate');
    expect(await nextRun(tab.page, before) === 'done', 'no exercise was made');
    const seed = await tab.page.$eval('#seed', (element) => element.dataset.seed);
    const shownSeed = await tab.page.$eval('#seed', (element) => element.textContent);
    expect(/^\d+$/.test(seed) && shownSeed.includes(seed), `seed shown as "${shownSeed}"`);
    const dir = path.join(work, `exercise-${seed}`);
    execFileSync(path.join(nativeBuild, 'lossless-explain'),
                 ['--generate', '1', '--seed', seed, '--out', dir]);
    const problem = fs.readFileSync(path.join(dir, 'exercise-1.txt'), 'utf8');
    const typed = await inputText(tab.page);
    expect(typed === problem, `seed ${seed} gave in the page:\n${typed}\nand in lossless-explain:\n${problem}`);
    const shown = await gradeInPage(tab, fs.readFileSync(path.join(dir, 'exercise-1.answer.txt'), 'utf8'));
    expect(shown.total === '7 of 7 right' && shown.items.every((item) => item.mark === 'right'),
           `the exercise's own answer graded ${shown.total}: ${JSON.stringify(shown.items)}`);
    // The seed in the address gives the same exercise.
    await tab.page.goto(`${origin}/index.html?seed=${seed}`);
    expect(await nextRun(tab.page, 0) === 'done', 'no exercise from ?seed=');
    expect(await inputText(tab.page) === problem, `?seed=${seed} gave another exercise`);
    // Once the input is edited, the seed no longer names it.
    await tab.page.type('#input', 'E');
    expect(await tab.page.$eval('#seed', (element) => element.hidden), 'the seed stays after an edit');
    return `seed ${seed}`;
  },

  // New exercise of each kind, names as letters or words: the exercise lossless-explain
  // --generate 1 --seed S --kind K [--names words] makes, its own answer all right, and the
  // address its seed sentence gives makes it again.
  async 'a new exercise of each kind'(tab, {origin}) {
    const cases = [['keys', false], ['cover', false], ['lossless', true], ['3nf', false],
                   ['bcnf', true], ['4nf', false], ['all', true]];
    for (const [kind, words] of cases) {
      const label = `${kind}${words ? ', words' : ''}`;
      await tab.page.evaluate((chosen, asWords) => {
        document.getElementById('kind').value = chosen;
        document.getElementById('words').checked = asWords;
      }, kind, words);
      const before = await runCount(tab.page);
      await tab.page.click('#generate');
      expect(await nextRun(tab.page, before) === 'done', `${label}: no exercise was made`);
      const seed = await tab.page.$eval('#seed', (element) => element.dataset.seed);
      const dir = path.join(work, `exercise-${kind}-${seed}`);
      execFileSync(path.join(nativeBuild, 'lossless-explain'),
                   ['--generate', '1', '--seed', seed, '--kind', kind, ...(words ? ['--names', 'words'] : []),
                    '--out', dir]);
      const problem = fs.readFileSync(path.join(dir, 'exercise-1.txt'), 'utf8');
      const typed = await inputText(tab.page);
      expect(typed === problem, `${label}, seed ${seed} gave in the page:\n${typed}\nand in lossless-explain:\n${problem}`);
      const shown = await gradeInPage(tab, fs.readFileSync(path.join(dir, 'exercise-1.answer.txt'), 'utf8'));
      expect(shown.items.length > 0 && shown.items.every((item) => item.mark === 'right'),
             `${label}: the exercise's own answer graded ${shown.total}: ${JSON.stringify(shown.items)}`);
      const address = /index\.html\?\S+(?=,)/.exec(await tab.page.$eval('#seed', (element) => element.textContent));
      expect(address !== null, `${label}: the seed sentence gives no address`);
      await tab.page.goto(`${origin}/${address[0]}`);
      expect(await nextRun(tab.page, 0) === 'done', `${label}: no exercise from ${address[0]}`);
      expect(await inputText(tab.page) === problem, `${label}: ${address[0]} gave another exercise`);
    }
    await tab.page.evaluate(() => {
      document.getElementById('kind').value = 'all';
      document.getElementById('words').checked = false;
    });
    return `${cases.length} kinds`;
  },

  async 'reading as probably meant'(tab) {
    const file = writeInput('slipped.txt', 'A, B\nB, C\n\nB -> C\n');
    await setChoices(tab.page, {reading: 'lenient'});
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(file);
    // The report is lossless's for the file as lossless-explain --lenient cleans it.
    const cleaned = writeInput('slipped-cleaned.txt',
                               nativeExplain(['--lenient', '--format', 'input', file]));
    await compareWithNative(tab, cleaned, before);
    expect(fs.readFileSync(cleaned, 'latin1') === 'A,B\nB,C\n\nB->C\n', 'the cleaned file differs');
    expect((await explanationText(tab)).includes('Read as probably meant'), 'the explanation lacks the meant mark');
    await setChoices(tab.page);
    await checkFileLikeNative(tab, file);
    expect((await verdictOf(tab.page)).startsWith('not lossless'), 'the strict reading is lossy');
  },

  async 'a design and a closure'(tab) {
    const file = writeInput('street-city-zip.txt',
                            'street,zip\ncity,zip\n\ncity,street->zip\nzip->city\n');
    await checkFileLikeNative(tab, file);
    expect(await tab.page.$eval('#design-download', (link) => link.hidden), 'a design is offered');
    for (const target of ['bcnf', '3nf', '4nf']) {
      // A changed choice checks again by itself.
      const before = await runCount(tab.page);
      await tab.page.select('#normalize', target);
      expect(await nextRun(tab.page, before) === 'done', `${target}: no new check`);
      const {bytes, name} = await download(tab, 'design-download');
      const expected = nativeExplain(['--normalize', target, '--format', 'input', file]);
      expect(Buffer.compare(bytes, expected) === 0,
             `${target}: design download differs:\n${bytes}\n---\n${expected}`);
      expect(name === `street-city-zip-${target}.txt`, `${target}: design offered as ${name}`);
      const shown = await explanationText(tab);
      expect(shown.includes(`Design: ${target.toUpperCase()}`), `${target}: no design in the explanation`);
    }
    const before = await runCount(tab.page);
    await tab.page.type('#closure', 'zip');
    await tab.page.$eval('#closure', (field) => field.dispatchEvent(new Event('change')));
    expect(await nextRun(tab.page, before) === 'done', 'the closure did not check again');
    const shown = await explanationText(tab);
    expect(shown.includes('Closure of {zip}') && shown.includes('Round 1: D2 zip -> city adds city.'),
           'the explanation lacks the closure');
    await setChoices(tab.page);
    await checkFileLikeNative(tab, file);
    expect(await tab.page.$eval('#design-download', (link) => link.hidden), 'a design is still offered');
  },

  // The Closure field reads its names as the file is read, as probably meant: run together,
  // with spaces, braces; and says when the closure is all of R.
  async 'the closure field as typed'(tab) {
    const file = writeInput('closure.txt', 'A,B\nB,C,D\n\nA->B\nB->C,D\nC->A\n');
    const cases = [
      ['BC', '{B,C}', 'so B,C is a superkey.'],
      ['B, C', '{B,C}', 'so B,C is a superkey.'],
      ['{B,C}', '{B,C}', 'so B,C is a superkey.'],
      ['B C', '{B,C}', 'so B,C is a superkey.'],
      ['B', '{B}', 'so B is a key.'],
    ];
    for (const [typed, names, sentence] of cases) {
      await setChoices(tab.page, {reading: 'lenient', closure: typed});
      await checkFileLikeNative(tab, file);
      const shown = await explanationText(tab);
      expect(shown.includes(`Closure of ${names}`) && shown.includes(`all of R, ${sentence}`),
             `closure "${typed}": the explanation lacks "Closure of ${names}" or "${sentence}"`);
    }
    await setChoices(tab.page);
    return `${cases.length} ways of typing`;
  },

  async 'profile 62,500 with the page answering'(tab) {
    const file = generate('profile', 62500);
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(file);
    let slowest = 0;
    do {
      const start = Date.now();
      await tab.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      slowest = Math.max(slowest, Date.now() - start);
    } while (await runCount(tab.page) === before);
    expect(slowest < 1000, `the page did not answer for ${slowest} ms during the check`);
    await compareWithNative(tab, file, before);
    return `slowest frame ${slowest} ms`;
  },

  async 'Cancel ends a long check'(tab) {
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(generate('chain', 16384));
    await tab.page.waitForFunction(() => document.body.dataset.state === 'running');
    await new Promise((resolve) => setTimeout(resolve, 500));
    await tab.page.click('#cancel');
    expect(await nextRun(tab.page, before, 5000) === 'cancelled', 'the check was not cancelled');
    expect(await tab.page.$eval('#result', (element) => element.hidden), 'a result is shown');
    await checkFileLikeNative(tab, path.join(root, 'examples/decomposition.txt'));
  },

  async 'the memory refusal, then a good input'(tab) {
    const names = Array.from({length: 100000}, (_, index) => `A${index}`);
    const before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(writeInput('huge.txt', names.join('\n')));
    expect(await nextRun(tab.page, before) === 'memory', 'no memory refusal');
    const verdict = await verdictOf(tab.page);
    expect(verdict.includes('Nincs eleg memoria!'), `verdict shown: ${verdict}`);
    await checkFileLikeNative(tab, path.join(root, 'examples/lossy.txt'));
  },

  async 'the result first, the sections bar, the chase step by step, textbook examples'(tab) {
    const files = textbookFiles();
    const offered = await tab.page.$$eval('#example optgroup:first-of-type option',
                                          (options) => options.map((option) => option.value));
    expect(JSON.stringify(offered) === JSON.stringify(files.map((file) => path.basename(file))),
           `textbook examples offered: ${offered.join(', ')}`);
    // One relation: its keys and form lead; lossless's report is folded away.
    await pickTextbook(tab, files[0]);
    const summary = await tab.page.$eval('#summary', (element) => element.hidden ? '' : element.textContent);
    expect(summary.startsWith('Keys: ') && summary.endsWith('normal form: 3NF'), `summary: "${summary}"`);
    const fold = await tab.page.$eval('#report-fold', (details) => ({
      open: details.open, holds: details.contains(document.getElementById('report')),
      title: details.querySelector('summary').textContent}));
    expect(!fold.open && fold.holds && fold.title === 'What lossless writes',
           `the report's fold: ${JSON.stringify(fold)}`);
    // A design is shown where the example asks for one.
    for (const [index, design] of [[1, 'Design: 3NF'], [2, 'Design: BCNF'], [3, 'Design: 4NF']]) {
      await pickTextbook(tab, files[index]);
      expect((await explanationText(tab)).includes(design), `${path.basename(files[index])}: no ${design}`);
    }
    // The bar names every section and takes the window to the one clicked.
    await pickTextbook(tab, files[4]);
    const frame = await explanationFrame(tab);
    const titles = await frame.$$eval('section[id] > h2', (headings) => headings.map((h) => h.textContent));
    const links = await tab.page.$$eval('#sections a', (list) => list.map((link) => link.textContent));
    expect(JSON.stringify(links) === JSON.stringify(['Step through', ...titles]),
           `sections bar: ${links.join(' | ')}; sections: ${titles.join(' | ')}`);
    const target = titles.indexOf('Minimal cover');
    expect(target >= 0, 'no minimal cover section');
    await (await tab.page.$$('#sections a'))[target + 1].click();
    await new Promise((resolve) => setTimeout(resolve, 200));
    const top = await tab.page.evaluate(() => {
      const frameElement = document.getElementById('explanation');
      const heading = [...frameElement.contentDocument.querySelectorAll('section[id] > h2')]
          .find((h) => h.textContent === 'Minimal cover');
      return frameElement.getBoundingClientRect().top + heading.offsetTop;
    });
    const bar = await tab.page.$eval('#sections', (nav) => ({top: nav.getBoundingClientRect().top}));
    expect(top > 0 && top < 250 && bar.top === 0, `after the click the heading is at ${top} px, the bar at ${bar.top}`);
    // The step-through: the start, then each step's sentence and tableau, as the explanation has them.
    const sentences = await frame.$$eval('.step h4', (headings) => headings.map((h) => h.textContent));
    const shown = async () => tab.page.evaluate(() => ({
      count: document.getElementById('step-count').textContent,
      heading: document.querySelector('#step-view h4').textContent,
      tables: document.querySelectorAll('#step-view table').length,
      previous: document.getElementById('step-previous').disabled,
      next: document.getElementById('step-next').disabled}));
    let view = await shown();
    expect(view.count === `Start of ${sentences.length}` && view.tables === 1 && view.previous,
           `step-through at the start: ${JSON.stringify(view)}`);
    for (let i = 0; i < sentences.length; ++i) {
      await tab.page.click('#step-next');
      view = await shown();
      expect(view.count === `Step ${i + 1} of ${sentences.length}` && view.heading === sentences[i] &&
             view.tables === 1, `step ${i + 1}: ${JSON.stringify(view)}, expected "${sentences[i]}"`);
    }
    expect(view.next, 'Next is still enabled at the last step');
    await tab.page.click('#step-previous');
    view = await shown();
    expect(view.heading === sentences[sentences.length - 2], `back one step: ${JSON.stringify(view)}`);
    // Long cells wrap: nothing is cut off in a narrow window or at 1280 px, resized in place.
    await pickTextbook(tab, files[1]);
    for (const [label, width, height] of [['narrow', 390, 844], ['desktop', 1280, 900]]) {
      await tab.page.setViewport({width, height});
      await tab.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      await new Promise((resolve) => setTimeout(resolve, 100));
      await expectNothingCutOff(tab.page, label);
    }
    // What a student sees first: the result, the bar and the step-through.
    const keep = process.env.BROWSER_CHECK_KEEP;
    const shot = path.join(keep || work, 'web-result.png');
    if (keep) fs.mkdirSync(keep, {recursive: true});
    await tab.page.screenshot({path: shot});
    expect(fs.statSync(shot).size > kMinScreenshotBytes, 'the result screenshot is nearly empty');
    await setChoices(tab.page);
    return `${sentences.length} steps, ${links.length} sections`;
  },

  // On a phone (390 px, three device pixels to one) and at 1280 x 800, no example's page,
  // explanation or step of the chase is cut off; the wide tableau is fitted, turned if need be.
  async 'nothing cut off on a phone or at 1280 px'(tab, {origin}) {
    const phone = await openTab(tab.page.browser());
    await phone.page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    // An exercise's seed sentence, its address the longest word on the page, and a grade.
    await phone.page.goto(`${origin}/index.html?seed=4294967295&kind=4nf&names=words&items=keys,4nf`);
    expect(await nextRun(phone.page, 0) === 'done', 'the phone made no exercise');
    await gradeInPage(phone, 'keys: Student\n4nf: Student,Course; Course,Teacher\n', {items: 'keys,4nf', points: 'keys=1,4nf=2'});
    await expectNothingCutOff(phone.page, 'phone, an exercise and its grade');
    await phone.page.goto(`${origin}/index.html`);
    expect(await nextRun(phone.page, 0) === 'done', 'the phone\'s opening example was not checked');
    await tab.page.setViewport({width: 1280, height: 800});
    const wide = writeInput('wide.txt', kWideInput);
    const examples = [...textbookFiles(), ...fs.readdirSync(path.join(root, 'examples'))
        .filter((name) => name.endsWith('.txt')).map((name) => path.join(root, 'examples', name)), wide];
    const keep = process.env.BROWSER_CHECK_KEEP;
    if (keep) fs.mkdirSync(keep, {recursive: true});
    let turned = 0;
    for (const [label, {page}] of [['phone', phone], ['1280 px', tab]]) {
      await page.bringToFront();
      for (const file of examples) {
        const before = await runCount(page);
        if (file === wide) await (await page.$('#file')).uploadFile(file);
        else await page.select('#example', path.basename(file));
        const state = await nextRun(page, before, 20000).catch(() => 'unfinished');
        expect(state === 'done', `${label}, ${path.basename(file)}: the check ended ${state}`);
        const steps = await page.$eval('#stepper', (element) => element.hidden ? 0 : 1);
        for (let step = 0; ; ++step) {
          await expectNothingCutOff(page, `${label}, ${path.basename(file)}, step ${step}`);
          if (!steps || await page.$eval('#step-next', (button) => button.disabled)) break;
          await page.click('#step-next');
        }
      }
      turned += await page.evaluate(() =>
          document.getElementById('explanation').contentDocument.querySelectorAll('table.turned').length);
      const shot = path.join(keep || work, `web-fitted-${label.replace(/ /g, '')}.png`);
      await page.$eval('#stepper', (element) => element.scrollIntoView());
      await page.screenshot({path: shot});
      expect(fs.statSync(shot).size > kMinScreenshotBytes, `${label}: the screenshot is nearly empty`);
    }
    // The page's own words in Hungarian fit the phone too, its choices' options among them.
    await phone.page.bringToFront();
    await phone.page.select('#language', 'hu');
    await expectNothingCutOff(phone.page, 'phone, in Hungarian');
    await phone.page.select('#language', 'en');
    await phone.page.evaluate(() => localStorage.removeItem('lossless-language'));
    await tab.page.bringToFront();
    // Narrowed and widened again in place (a phone turned), the wide tableau is fitted anew.
    for (const [width, height] of [[390, 800], [1280, 800]]) {
      await tab.page.setViewport({width, height});
      await tab.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      await expectNothingCutOff(tab.page, `wide.txt resized to ${width} px`);
    }
    await phone.page.close();
    await tab.page.bringToFront();
    await setChoices(tab.page);
    return `${examples.length} inputs each, ${turned} tableaux turned`;
  },

  async 'screenshots at phone and desktop width'(tab) {
    const keep = process.env.BROWSER_CHECK_KEEP;
    const sizes = [];
    for (const [label, width, height] of [['phone', 390, 844], ['desktop', 1280, 900]]) {
      await tab.page.setViewport({width, height});
      const overflow = await tab.page.evaluate(
          () => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      expect(overflow <= 0, `${label}: the page is ${overflow} px wider than the screen`);
      const file = path.join(keep || work, `web-${label}.png`);
      if (keep) fs.mkdirSync(keep, {recursive: true});
      await tab.page.screenshot({path: file, fullPage: label === 'phone'});
      const size = fs.statSync(file).size;
      expect(size > kMinScreenshotBytes, `${label} screenshot only ${size} bytes`);
      sizes.push(`${label} ${size} bytes`);
    }
    return sizes.join(', ');
  },

  async 'the language: the browser\'s, and a switch that is remembered'(tab, {origin}) {
    const chosen = () => tab.page.$eval('#language', (element) => element.value);
    expect(await chosen() === 'en', 'this English-speaking browser did not get the page in English');
    const file = writeInput('nyelv.txt', 'A,B\nB,C\n\nB->C\n');
    // A result on show is checked again in the language chosen.
    const shownBefore = !(await tab.page.$eval('#result', (element) => element.hidden));
    let before = await runCount(tab.page);
    await tab.page.select('#language', 'hu');
    if (shownBefore) {
      expect(await nextRun(tab.page, before) === 'done', 'the switch did not check the input again');
    }
    before = await runCount(tab.page);
    await (await tab.page.$('#file')).uploadFile(file);
    expect(await nextRun(tab.page, before) === 'done', 'the check in Hungarian did not finish');
    const shown = await explanationText(tab);
    expect(shown.includes('Eredm\u00e9ny: vesztes\u00e9gmentes') && shown.includes('A chase'),
           'the explanation is not in Hungarian');
    expect(await tab.page.evaluate(() => document.documentElement.lang) === 'hu', 'the page is not lang=hu');
    // The page's own words are Hungarian: no word of the list the Hungarian outputs are held to.
    const english = await englishWordsOnPage(tab.page);
    expect(english.length === 0, `the Hungarian page holds English: ${english.join(', ')}`);
    // Back in English, the page says it in English again, the explanation too.
    before = await runCount(tab.page);
    await tab.page.select('#language', 'en');
    expect(await nextRun(tab.page, before) === 'done', 'the check in English did not finish');
    const back = await englishWordsOnPage(tab.page);
    expect(back.some((found) => found.startsWith('the ')) && await tab.page.$eval('#check', (button) => button.textContent) === 'Check',
           'switched back, the page is not in English');
    expect((await explanationText(tab)).includes('Verdict: lossless'), 'switched back, the explanation is not in English');
    await tab.page.select('#language', 'hu');
    expect(await nextRun(tab.page, before + 1) === 'done', 'the check in Hungarian again did not finish');
    // Opened again, the page keeps the choice.
    await tab.page.goto(`${origin}/index.html`);
    expect(await chosen() === 'hu', 'the language chosen was not remembered');
    // A browser whose first language is Hungarian gets the page in Hungarian at once.
    await tab.page.evaluate(() => localStorage.removeItem('lossless-language'));
    const page = await tab.page.browser().newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['hu-HU', 'en-US']});
    });
    await page.goto(`${origin}/index.html`);
    const first = await page.$eval('#language', (element) => element.value);
    await page.close();
    expect(first === 'hu', `a Hungarian browser got the page in ${first}`);
    await tab.page.select('#language', 'en');
    await tab.page.evaluate(() => localStorage.removeItem('lossless-language'));
  },
};

// The English words (tests/i18n/english_words.txt) the page's own words hold: its text, its
// options, titles and labels, and its status, without the explanation (the engine's), the report
// (lossless's), the input and what the page shows as values to type (<code>, the address of an
// exercise), and the tools' names.
const kEnglishWords = new Set(fs.readFileSync(path.join(root, 'tests/i18n/english_words.txt'), 'utf8')
    .split('\n').map((line) => line.trim()).filter((line) => line !== '' && !line.startsWith('#')));
async function englishWordsOnPage(page) {
  const text = await page.evaluate(() => {
    const copy = document.body.cloneNode(true);
    for (const element of copy.querySelectorAll('code, pre, textarea, iframe, script')) element.remove();
    const parts = [document.title, copy.textContent];
    for (const element of document.querySelectorAll('[title], [aria-label], optgroup')) {
      parts.push(element.getAttribute('title') || '', element.getAttribute('aria-label') || '',
                 element.getAttribute('label') || '');
    }
    return parts.join(' ');
  });
  // Each English word found, with the words around it.
  const shown = text.replace(/lossless-explain|lossless|\S*\?\S*/g, ' ').replace(/\s+/g, ' ');
  const found = new Map();
  for (const match of shown.matchAll(/[A-Za-z-]+/g)) {
    const word = match[0].toLowerCase();
    if (kEnglishWords.has(word) && !found.has(word)) {
      found.set(word, `${word} ("${shown.slice(Math.max(0, match.index - 30), match.index + 30)}")`);
    }
  }
  return [...found.values()];
}

// Every request the tab made was for the page's own files (or its worker's
// blob), and the server was asked for nothing else.
function checkOwnFilesOnly(seen, asked, origin) {
  for (const url of seen.requests) {
    const own = url.startsWith('blob:') ||
                url.startsWith(origin + '/') && kPageFiles.includes(new URL(url).pathname.slice(1));
    expect(own, `a request beyond the page's own files: ${url}`);
  }
  for (const name of asked) expect(kPageFiles.includes(name), `the server was asked for ${name}`);
}

// The page alone, copied into an empty folder and opened from file://: every
// request but the page itself (and the blobs it makes: its worker, its
// downloads) is refused and fails the check.
async function checkFromDisk(browser) {
  const folder = path.join(work, 'page-alone');
  fs.mkdirSync(folder);
  const page = path.join(folder, 'index.html');
  fs.copyFileSync(path.join(pageDir, 'index.html'), page);
  const tab = await openTab(browser);
  const refused = [];
  await tab.page.setRequestInterception(true);
  tab.page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith('blob:') || url.split('?')[0] === `file://${page}`) {
      request.continue();
    } else {
      refused.push(url);
      request.abort();
    }
  });
  const file = path.join(root, 'examples/decomposition.txt');
  const query = encodeURIComponent(fs.readFileSync(file, 'latin1'));
  await tab.page.goto(`file://${page}?input=${query}`);
  await compareWithNative(tab, file, 0);
  const shown = await gradeInPage(tab, 'lossless: yes\n');
  expect(shown.total === '1 of 1 right', `graded from disk: ${shown.total}`);
  expect(refused.length === 0, `the page from disk asked for ${refused.join(', ')}`);
  expect(tab.seen.errors.length === 0, `script or console errors: ${tab.seen.errors.join('; ')}`);
}

async function main() {
  const {server, asked, origin} = await serve(pageDir);
  const browser = await launch();
  let failed = false;
  try {
    const tab = await openTab(browser);
    await tab.page.setViewport({width: 1280, height: 900});
    await tab.page.goto(`${origin}/index.html`);
    // The page opens on its first textbook example, already checked.
    expect(await nextRun(tab.page, 0) === 'done', 'the opening example was not checked');
    expect(!(await tab.page.$eval('#result', (element) => element.hidden)), 'the page opens without a result');
    // BROWSER_CHECK_ONLY=WORDS runs only the checks whose names hold them.
    const only = process.env.BROWSER_CHECK_ONLY;
    for (const [name, check] of Object.entries(checks)) {
      if (only && !name.includes(only)) continue;
      const note = await check(tab, {origin});
      console.log(`browser_check: ok  ${name}${note ? ` (${note})` : ''}`);
    }
    checkOwnFilesOnly(tab.seen, asked, origin);
    expect(tab.seen.errors.length === 0, `script or console errors: ${tab.seen.errors.join('; ')}`);
    console.log(`browser_check: ok  no request beyond the page's own files (${tab.seen.requests.length})`);
    await checkFromDisk(browser);
    console.log('browser_check: ok  the page alone opened from file://, asking for nothing else');
  } catch (error) {
    failed = true;
    console.error(`browser_check: FAILED: ${error instanceof CheckFailure ? error.message : error.stack}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
  process.exit(failed ? 1 : 0);
}

await main();
