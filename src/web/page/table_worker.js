// The sizing of a table of crossings, away from the page: a table of 100,000
// rows takes seconds, and meanwhile the page must answer, show how far the
// sizing has got and let it be cancelled (the page ends the workers).
//
// The page is one file opened from disk, so it makes the workers from its
// own text: the engine's script and this one, as a Blob. On the page itself
// this script only defines sizeTableWith(), which the page calls directly
// where the browser will not start a worker.
//
// A large table is shared out among the workers, one range of rows each, on
// as many of the processor's cores: each worker reads the whole table (so
// that its line numbers and decimal mark are the whole table's) and sizes
// its own rows by one run of the batch, as `culvert batch TABLE -o OUT
// --jobs 1` sizes them; the outputs joined in order are the command line's
// bytes. The rows the page shows are the table's first rows sized again at
// the report's places by the first worker: the table up to the end of the
// block of rows that holds them is a table of its own whose output is the
// whole output's first rows.
"use strict";

// A table of fewer rows than this is sized by one worker: sharing it would
// gain less than starting the others' runs costs.
const SHARED_FROM_ROWS = 2048;

// The rows that worker `slice` of `slices` sizes, { first, end } (end -1: to
// the table's end), or null for none: consecutive ranges of nearly equal
// size, the last to the end, from the table's rows as the page counted or
// guessed them (a guess only makes the shares less equal). A small table,
// or one the batch will not read (total -1), is sized whole by the first.
function rowsOfSlice(total, slice, slices) {
  if (slices <= 1 || total < SHARED_FROM_ROWS) return slice === 0 ? { first: 0, end: -1 } : null;
  return {
    first: Math.floor(total * slice / slices),
    end: slice === slices - 1 ? -1 : Math.floor(total * (slice + 1) / slices),
  };
}

// Sizes the rows of the table `request.bytes` (of about `request.rows` data
// rows) that fall to worker `request.slice` of `request.slices` with
// `engine` (a started createCulvert()); `tell` hears how it goes:
//   { kind: "progress", rows, bytesRead, start }   this worker's rows sized
//       so far, the table's bytes read through the last of them and those
//       read before its first row sized, at most every 100 ms
//   { kind: "done", status, counts, sized, shown }   the exit status, this
//       worker's rows by status ({ ok, none, error, empty }), its part of the
//       sized table (the download; the first part holds the header) and the
//       table's first rows at the report's places (the first worker only;
//       ArrayBuffers)
//   { kind: "failed", diagnostics }   the table could not be sized (status 2)
function sizeTableWith(engine, request, tell) {
  const PROGRESS_INTERVAL_MS = 100;
  const FS = engine.FS;
  const call = (name, returns, types, values) => engine.ccall(name, returns, types, values);
  const remove = (path) => { if (FS.analyzePath(path).exists) FS.unlink(path); };
  const paths = { input: "/table/input.csv", sized: "/table/sized.csv", first: "/table/first.csv",
    shown: "/table/shown.csv" };

  const range = rowsOfSlice(request.rows, request.slice || 0, request.slices || 1);
  if (range === null) {
    tell({ kind: "done", status: 0, counts: { ok: 0, none: 0, short: 0, error: 0, empty: 0 }, sized: new ArrayBuffer(0),
      shown: new ArrayBuffer(0) });
    return;
  }
  if (!FS.analyzePath("/table").exists) FS.mkdir("/table");
  Object.values(paths).forEach(remove);
  FS.writeFile(paths.input, request.bytes);
  // The user's catalogues ({ name, bytes }: at most one of pipes and one of
  // boxes), each read as --catalogue reads it; none: the shipped series.
  const catalogues = (request.catalogues || []).map((catalogue, k) => {
    const dir = "/table/catalogue-" + k;
    if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    FS.writeFile(dir + "/" + catalogue.name, catalogue.bytes);
    return dir + "/" + catalogue.name;
  });
  const batchArguments = (table, output, digits, first, end) => [table, output, digits, first, end,
    catalogues.join("\n"), request.barrels || 1];
  const BATCH_TYPES = ["string", "string", "number", "number", "number", "string", "number"];

  // The block in which the shown rows end: the table up to its end is sized
  // again for them.
  let firstRowsEnd = 0;
  let counts = { ok: 0, none: 0, short: 0, error: 0, empty: 0 };
  let lastTold = -Infinity;
  let start = 0;
  engine.onRowsWritten = (ok, none, short, error, empty, bytesRead) => {
    counts = { ok: ok, none: none, short: short, error: error, empty: empty };
    const rows = ok + none + short + error + empty;
    if (rows === 0) start = bytesRead;
    if (firstRowsEnd === 0 && rows >= request.shownRows) firstRowsEnd = bytesRead;
    const now = performance.now();
    if (now - lastTold >= PROGRESS_INTERVAL_MS) {
      lastTold = now;
      tell({ kind: "progress", rows: rows, bytesRead: bytesRead, start: start });
    }
  };
  let status;
  try {
    status = call("culvert_batch", "number", BATCH_TYPES, batchArguments(paths.input, paths.sized, 0, range.first, range.end));
  } finally {
    engine.onRowsWritten = null;
  }
  const diagnostics = call("culvert_diagnostics", "string", [], []);
  const sized = FS.analyzePath(paths.sized).exists ? FS.readFile(paths.sized) : null;
  if (status === 2 || !sized) {
    Object.values(paths).forEach(remove);
    catalogues.forEach(remove);
    tell({ kind: "failed", diagnostics: diagnostics });
    return;
  }

  let shown = new Uint8Array(0);
  if (range.first === 0) {
    FS.writeFile(paths.first, firstRowsEnd > 0 ? request.bytes.subarray(0, firstRowsEnd) : request.bytes);
    call("culvert_batch", "number", BATCH_TYPES, batchArguments(paths.first, paths.shown, 1, 0, -1));
    shown = FS.analyzePath(paths.shown).exists ? FS.readFile(paths.shown) : sized.slice();
  }
  // The files go: the engine's memory holds the next table.
  Object.values(paths).forEach(remove);
  catalogues.forEach(remove);
  tell({ kind: "done", status: status, counts: counts, sized: sized.buffer, shown: shown.buffer });
}

// In a worker: the engine starts at once, so that a table is sized as soon
// as it comes; the page hears when it is ready.
if (typeof WorkerGlobalScope !== "undefined" && self instanceof WorkerGlobalScope) {
  const started = createCulvert();
  const cannotStart = (error) => self.postMessage({ kind: "failed", diagnostics: "the engine could not start: " + error });
  started.then(() => self.postMessage({ kind: "ready" }), cannotStart);
  self.onmessage = (event) => {
    started.then((engine) => sizeTableWith(engine, event.data, (message) => {
      // The sized tables are handed over to the page, not copied.
      self.postMessage(message, message.kind === "done" ? [message.sized, message.shown] : []);
    }), cannotStart);
  };
}
