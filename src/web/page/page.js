// The calculator page. Every number it shows comes from the program's own
// engine (createCulvert, the WebAssembly build of the culvert program): the
// page writes INPUT.TXT, or a table, into the engine's in-memory file system,
// runs the same entry point as the command line and shows what that run
// wrote. The page itself only checks what is typed and lays the results out.
"use strict";

(function () {
  const FIELDS = ["Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "G"];
  // The worked example of the README (examples/height-unsubmerged).
  const EXAMPLE = { mode: "2", inlet: "1", Q: "5.0", S0: "0.01", L: "30.0", HW: "1.0", TW: "0.3",
    n: "0.013", Ke: "0.5", Kx: "1.0", G: "2.0" };
  const FIELD_WORDS = { Q: "the design discharge", S0: "the culvert slope", L: "the culvert length",
    HW: "the headwater depth", TW: "the tailwater depth", n: "the Manning roughness",
    Ke: "the entrance loss coefficient", Kx: "the exit loss coefficient", G: "the given dimension",
    size: "a size" };
  const SOUGHT = { 1: "width", 2: "height", 3: "diameter" };
  const LIMITING_WORDS = {
    CBn: "Outlet control, barrel part full, tailwater below the critical depth.",
    CBa: "Outlet control, barrel part full, tailwater at or above the critical depth.",
    CR1: "Inlet control on a steep barrel, tailwater below the top of the barrel.",
    CR2: "Inlet control on a steep barrel, tailwater above the top of the barrel.",
    PFn: "Outlet control, barrel flowing full, tailwater below the top of the barrel.",
    PFa: "Outlet control, barrel flowing full, outlet under the tailwater.",
    PR1: "Inlet control under head (the entrance acts as an orifice), tailwater below the top of the barrel.",
    PR2: "Inlet control under head (the entrance acts as an orifice), tailwater at or above the top of the barrel.",
  };

  const $ = (id) => document.getElementById(id);
  const form = $("design");
  let engine = null;
  // What the last run wrote, for the download buttons.
  let lastReport = null;
  let lastCurve = null;
  let lastPerformance = null;
  let lastExplained = null;
  let lastTable = null;
  let lastTableName = "sized.csv";

  // ---- the engine ---------------------------------------------------------

  function call(name, returns, types, values) {
    return engine.ccall(name, returns, types, values);
  }

  function hasCall(name) {
    return typeof engine["_" + name] === "function";
  }

  // The commands this build of the program has, from its --help.
  let commands = [];
  function findCommands() {
    if (!hasCall("culvert_command")) return [];
    const help = runCommand(["--help"]).console;
    return ["batch", "check", "curve"].filter((name) => new RegExp("\\b" + name + "\\b").test(help));
  }

  function writeFile(path, data) {
    const dir = path.slice(0, path.lastIndexOf("/"));
    if (!engine.FS.analyzePath(dir).exists) engine.FS.mkdir(dir);
    engine.FS.writeFile(path, data);
  }

  function readFile(path) {
    return engine.FS.analyzePath(path).exists ? engine.FS.readFile(path) : null;
  }

  function removeFile(path) {
    if (engine.FS.analyzePath(path).exists) engine.FS.unlink(path);
  }

  function runOutput() {
    return { console: call("culvert_console", "string", [], []),
      diagnostics: call("culvert_diagnostics", "string", [], []) };
  }

  // The command line with these arguments (after "culvert"), where the
  // engine has it; returns its status and what it printed.
  function runCommand(args) {
    const status = call("culvert_command", "number", ["string"], [args.join("\n")]);
    return Object.assign({ status: status }, runOutput());
  }

  const latin1 = new TextDecoder("latin1");

  // ---- the form -----------------------------------------------------------

  function mode() { return form.elements.mode.value; }
  function inlet() { return form.elements.inlet.value; }
  function input(symbol) { return $("f-" + symbol); }
  function fieldBox(symbol) { return input(symbol).closest(".field"); }
  function activeFields() { return FIELDS.filter((s) => s !== "G" || mode() !== "3"); }

  function setMessage(symbol, kind, text) {
    const box = fieldBox(symbol);
    box.classList.toggle("bad", kind === "bad");
    box.classList.toggle("warned", kind === "warned");
    input(symbol).setAttribute("aria-invalid", kind === "bad" ? "true" : "false");
    $("m-" + symbol).textContent = text;
  }

  // Why the text of a field is not a value the program reads, in words; or
  // null when it is one. The engine's own reader decides.
  function fieldProblem(symbol, text) {
    switch (call("culvert_check_number", "number", ["string"], [text])) {
      case 0: return null;
      case 1: return "Enter " + FIELD_WORDS[symbol] + ".";
      case 2:
        // A decimal comma, as a table separated by semicolons writes it: the engine gives the point form.
        if (call("culvert_decimal_comma", "number", ["string"], [text]) === 1) {
          return "Write the decimal separator as a point: " + call("culvert_answer", "string", [], []) + ", not " + text + ".";
        }
        return "Enter one number only, with no blank, comma, slash or star in it.";
      case 4: return "\u201c" + text + "\u201d is too large for the program (the largest number is about 1.8E308).";
      default: return "\u201c" + text + "\u201d is not a number. Write it like 0.013, 5 or 1.5E-3.";
    }
  }

  function showMode() {
    const m = mode();
    const given = fieldBox("G");
    given.hidden = m === "3";
    $("given-words").textContent = m === "1" ? "given height" : "given width";
    $("h-G").textContent = m === "1" ? "The height of the box; its width is sought."
      : "The width of the box; its height is sought.";
    showEntrances();
  }

  // The entrances of the standard check: those of the run kind's shape (a box
  // for the width or height sought, a pipe for the diameter), from the
  // engine's own table; each shape keeps the one last chosen for it.
  const entranceLists = {};
  const chosenEntrance = {};
  function shapeOf(m) { return m === "3" ? "pipe" : "box"; }

  function entranceList(m) {
    const shape = shapeOf(m);
    if (!entranceLists[shape]) {
      call("culvert_entrances", "number", ["number"], [Number(m)]);
      entranceLists[shape] = JSON.parse(call("culvert_answer", "string", [], []));
    }
    return entranceLists[shape];
  }

  function showEntrances() {
    const select = $("f-entrance");
    if (!engine) return;
    if (!hasCall("culvert_entrances")) {
      select.closest(".field").hidden = true;
      return;
    }
    const shape = shapeOf(mode());
    if (select.dataset.shape !== shape) {
      const list = entranceList(mode());
      select.textContent = "";
      for (const each of list.entrances) {
        const option = element("option", "", each.description.charAt(0).toUpperCase() + each.description.slice(1));
        option.value = each.name;
        select.appendChild(option);
      }
      select.value = chosenEntrance[shape] || list.default;
      select.dataset.shape = shape;
    }
    $("entrance-name").textContent = select.value;
  }

  // The name of the entrance chosen ("" where the engine has no list: its default).
  function entrance() { return $("f-entrance").value; }

  function entranceDescription(name) {
    const found = entranceList(mode()).entrances.find((each) => each.name === name);
    return found ? found.description : "";
  }

  // ---- the catalogue and the barrels ------------------------------------------

  // The user's catalogues, at most one of pipes and one of boxes ({ name,
  // bytes, info }, info as culvert_catalogue tells it); a shape without one
  // orders from the series shipped with the program. The files are kept in
  // the engine's working directory (/catalogue) under their own names, so
  // that the runs name them as the user knows them; a new file of a shape
  // replaces the old, and one that is no catalogue changes nothing.
  const catalogues = { pipe: null, box: null };
  const shippedCatalogues = {};
  const CATALOGUE_DIR = "/catalogue";

  // The file's name as the command line takes it: one that begins with a
  // dash would be read as an option.
  function catalogueArgument(name) { return name.startsWith("-") ? "./" + name : name; }

  function shippedCatalogue(m) {
    const shape = shapeOf(m);
    if (!shippedCatalogues[shape] && hasCall("culvert_catalogue")) {
      call("culvert_catalogue", "number", ["string", "number"], ["", Number(m)]);
      shippedCatalogues[shape] = JSON.parse(call("culvert_answer", "string", [], []));
    }
    return shippedCatalogues[shape];
  }

  // The user's catalogue file of the design's shape ("" for the shipped series).
  function catalogueFile() {
    const chosen = catalogues[shapeOf(mode())];
    return chosen ? catalogueArgument(chosen.name) : "";
  }

  function showCatalogue() {
    if (!engine || !hasCall("culvert_catalogue")) return;
    const chosen = catalogues[shapeOf(mode())];
    const shipped = shippedCatalogue(mode());
    const kind = mode() === "3" ? "pipes" : "boxes";
    $("catalogue-now").textContent = chosen
      ? "Your catalogue " + chosen.name + ": " + chosen.info.sizes + " sizes of " + kind + "."
      : "The shipped series of " + kind + (shipped && shipped.follows ? ", following " + shipped.follows : "") +
        (shipped ? " (" + shipped.sizes + " sizes)." : ".");
    $("shipped-catalogue").hidden = !chosen;
  }

  // A catalogue file chosen: read as --catalogue reads it, first apart from
  // those kept (a bad file replaces nothing); its problem at the chooser.
  function chooseCatalogue(name, bytes) {
    const message = $("m-catalogue");
    const box = message.closest(".field");
    const safe = name.replace(/\//g, "_");
    writeFile("/chosen/" + safe, bytes);
    engine.FS.chdir("/chosen");
    const status = call("culvert_catalogue", "number", ["string", "number"], [catalogueArgument(safe), 0]);
    engine.FS.chdir(CATALOGUE_DIR);
    removeFile("/chosen/" + safe);
    if (status !== 0) {
      box.classList.add("bad");
      message.textContent = sentence(runOutput().diagnostics.trim().replace(/^culvert: /, "")) +
        " The catalogue in use is unchanged.";
      return;
    }
    const info = JSON.parse(call("culvert_answer", "string", [], []));
    for (const shape of ["pipe", "box"]) {
      if (catalogues[shape] && catalogues[shape].name === safe) catalogues[shape] = null;
    }
    writeFile(CATALOGUE_DIR + "/" + safe, bytes);
    catalogues[info.shape] = { name: safe, bytes: bytes, info: info };
    box.classList.remove("bad");
    message.textContent = "Read " + name + ": " + info.sizes + " sizes of " + (info.shape === "pipe" ? "pipes" : "boxes") +
      (shapeOf(mode()) === info.shape ? "." : ", for the " + (info.shape === "pipe" ? "pipe" : "box") +
        " culverts (this design is a " + shapeOf(mode()) + ").");
    update();
  }

  function useShippedCatalogue() {
    const shape = shapeOf(mode());
    if (catalogues[shape]) removeFile(CATALOGUE_DIR + "/" + catalogues[shape].name);
    catalogues[shape] = null;
    $("m-catalogue").textContent = "";
    $("m-catalogue").closest(".field").classList.remove("bad");
    update();
  }

  // The number of barrels typed, or null (the field says why) for anything
  // but a whole number from 1 to 10.
  function barrels() {
    const typed = input("barrels").value.trim();
    const count = /^\d{1,2}$/.test(typed) ? Number(typed) : NaN;
    if (count >= 1 && count <= 10) {
      setMessage("barrels", "", "");
      return count;
    }
    setMessage("barrels", "bad", typed === "" ? "Enter the number of barrels, 1 for one culvert."
      : "\u201c" + typed + "\u201d is not a whole number of barrels from 1 to 10.");
    return null;
  }

  // The marked flows as the command line takes them: --mark NAME=Q for each
  // word of the field (the engine refuses a bad one, with its sentence).
  function markArguments() {
    return input("marks").value.split(/[\s;]+/).filter((word) => word !== "")
      .flatMap((word) => ["--mark", word]);
  }

  // A curve's run refused for its marks: the engine's sentence at the field.
  function showMarkProblem(run) {
    const marks = markArguments();
    if (marks.length && run.status === 2 && /--mark|mark /.test(run.diagnostics)) {
      setMessage("marks", "bad", run.diagnostics.trim().replace(/^culvert: curve: /, "").replace(/ \(see culvert --help\)$/, ""));
      return true;
    }
    setMessage("marks", "", "");
    return false;
  }

  // The run's options of the catalogue and the barrels, as the command line takes them.
  function orderArguments() {
    const file = catalogueFile();
    const count = barrels() || 1;
    return (file ? ["--catalogue", file] : []).concat(count !== 1 ? ["--barrels", String(count)] : []);
  }

  // The run in words: "box culvert 2.0 m wide: height sought, inlet unsubmerged".
  function designWords() {
    const m = mode();
    let words;
    if (m === "3") words = "pipe culvert: diameter sought";
    else if (m === "1") words = "box culvert " + input("G").value.trim() + " m high: width sought";
    else words = "box culvert " + input("G").value.trim() + " m wide: height sought";
    return words + ", inlet " + (inlet() === "1" ? "unsubmerged" : "submerged");
  }

  // The title block, kept in the title lines 2 and 3 of INPUT.TXT (which the
  // program never reads) as "Project: P; Client: C" and "Designed by: D;
  // Checked by: K; Revision: R; Date: 2024-05-01", each field only where it
  // is filled in. A value may hold anything but a line end: the line is
  // split only where "; " is followed by one of these names and a colon.
  const TITLE_LINES = [
    [["project", "Project"], ["client", "Client"]],
    [["designed", "Designed by"], ["checked", "Checked by"], ["revision", "Revision"], ["date", "Date"]],
  ];
  const TITLE_FIELDS = TITLE_LINES.flat();
  const TITLE_NAMES = TITLE_FIELDS.map(([, words]) => words.replace(/ /g, "\\s+")).join("|");
  const TITLE_PART = new RegExp("^(" + TITLE_NAMES + "):\\s*(.*)$", "i");
  const TITLE_SPLIT = new RegExp(";\\s*(?=(?:" + TITLE_NAMES + "):)", "i");

  function titleField(key) { return $("t-" + key).value.trim(); }

  function titleBlockLine(k) {
    return TITLE_LINES[k].filter(([key]) => titleField(key)).map(([key, words]) => words + ": " + titleField(key))
      .join("; ");
  }

  // The fields of a title line in the block's form ({ key: value }), or null
  // for a line in any other form (another program's title, the run in words).
  function readTitleBlockLine(line) {
    if (!line.trim()) return null;
    const fields = {};
    for (const part of line.trim().split(TITLE_SPLIT)) {
      const found = TITLE_PART.exec(part.trim());
      if (!found) return null;
      const name = found[1].replace(/\s+/g, " ").toLowerCase();
      fields[TITLE_FIELDS.find(([, words]) => words.toLowerCase() === name)[0]] = found[2].trim();
    }
    return fields;
  }

  // The three title lines of INPUT.TXT: line 1 the crossing's name, or a
  // heading; lines 2 and 3 the title block, or where it is empty the run in
  // words and an empty line. An opened file's lines stand while its crossing's
  // name stands unchanged in the form, but for those of the title block,
  // written anew; a line of its own the block's line displaces joins line 1.
  let openedTitle = null;
  function titleLines() {
    const name = crossingName();
    const block = [titleBlockLine(0), titleBlockLine(1)];
    if (openedTitle && name === openedTitle.name) {
      const lines = openedTitle.lines.slice();
      let displaced = false;
      block.forEach((line, k) => {
        if (openedTitle.block[k]) lines[k + 1] = line;
        else if (line) {
          displaced = displaced || lines[k + 1].trim() !== "";
          lines[k + 1] = line;
        }
      });
      if (displaced) lines[0] = name;
      return lines;
    }
    if (!block[0] && !block[1]) return name ? [name, "", ""] : ["CULVERT DESIGN DATA", designWords(), ""];
    return [name || "CULVERT DESIGN DATA", block[0], block[1]];
  }

  // The design as an INPUT.TXT the command line reads: three lines of titles,
  // MODE and INLET, a line of headings, the design values as typed.
  function inputText() {
    const m = mode();
    const symbols = activeFields();
    const values = symbols.map((s) => input(s).value.trim());
    const headings = symbols.map((s) => (s === "G" ? (m === "1" ? "H" : "B") : s));
    const widths = values.map((v, i) => Math.max(v.length, headings[i].length) + 2);
    const pad = (text, i) => text + " ".repeat(widths[i] - text.length);
    const lines = [
      ...titleLines(),
      m + " " + inlet() + "      MODE (1 width, 2 height, 3 diameter)  INLET (1 unsubmerged, 2 submerged)",
      headings.map(pad).join("").trimEnd(),
      values.map(pad).join("").trimEnd(),
    ];
    return lines.join("\r\n") + "\r\n";
  }

  // ---- the result -----------------------------------------------------------

  // The table rows, the limiting condition and the computed size, read from
  // the report exactly as it prints them.
  function readReport(text) {
    const rows = [];
    const rowPattern = /^ {3}(CBn|CBa|CR|PFn|PFa|PR) +(\S+) +(\S+) +(\S+) +(\S+) +(\S+) *$/;
    let limiting = null;
    let size = null;
    let given = null;
    for (const line of text.split("\r\n")) {
      const row = rowPattern.exec(line);
      if (row) rows.push(row.slice(1));
      const limit = /Limiting culvert flow condition {2}= +(\S+)/.exec(line);
      if (limit) limiting = limit[1];
      const computed = /computed \(m\) += +(\S+)/.exec(line);
      if (computed) size = computed[1];
      const givenSize = /Given culvert +(height|width) \(m\) += +(\S+)/.exec(line);
      if (givenSize) given = givenSize[1] + " " + givenSize[2] + " m";
    }
    return { rows: rows, limiting: limiting, size: size, given: given };
  }

  function clearResult() {
    $("headline").hidden = true;
    $("check-box").hidden = true;
    $("outcome").hidden = true;
    $("notes").hidden = true;
    $("notes").textContent = "";
    $("candidates-box").hidden = true;
    $("why-box").hidden = true;
    $("curve-box").hidden = true;
    $("order-box").hidden = true;
    $("changes-box").hidden = true;
    $("performance-box").hidden = true;
    $("save-performance").hidden = true;
    $("report-actions").hidden = true;
    $("report-box").hidden = true;
    lastReport = null;
    lastCurve = null;
    lastPerformance = null;
    lastExplained = null;
  }

  function showSummary(kind, text) {
    const summary = $("summary");
    summary.classList.toggle("bad", kind === "bad");
    summary.textContent = text;
    summary.hidden = !text;
  }

  function showOutcome(kind, text) {
    const outcome = $("outcome");
    outcome.className = "outcome " + kind;
    outcome.textContent = text;
    outcome.hidden = false;
  }

  function addNote(text) {
    const item = document.createElement("li");
    item.textContent = text;
    $("notes").appendChild(item);
    $("notes").hidden = false;
  }

  // "the slope S0 = -0.01 is negative" names the field S0.
  function namedField(text) {
    const named = /\b(Q|S0|L|HW|TW|n|Ke|Kx|G) = /.exec(text);
    return named ? named[1] : null;
  }

  function sentence(text) {
    const t = text.trim();
    return t.charAt(0).toUpperCase() + t.slice(1) + (/[.)]$/.test(t) ? "" : ".");
  }

  function showCandidates(report) {
    const m = mode();
    $("size-column").textContent = SOUGHT[m].charAt(0).toUpperCase() + SOUGHT[m].slice(1) + " (m)";
    const body = $("candidates").tBodies[0];
    body.textContent = "";
    for (const row of report.rows) {
      const tr = document.createElement("tr");
      if (report.limiting && report.limiting.startsWith(row[0])) tr.className = "limiting";
      row.forEach((cell, i) => {
        const td = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) td.scope = "row";
        else td.className = "number";
        td.textContent = cell;
        tr.appendChild(td);
      });
      body.appendChild(tr);
    }
    $("candidates-box").hidden = report.rows.length === 0;
  }

  function showCurve() {
    $("save-curve").hidden = true;
    if (!commands.includes("curve")) return;
    removeFile("/design/curve.svg");
    // One barrel of Q / N at each point, as the result; the flows marked.
    const count = barrels() || 1;
    const run = runCommand(["curve", "--input", "/design/INPUT.TXT", "-o", "/design/curve.svg"]
      .concat(count !== 1 ? ["--barrels", String(count)] : [], markArguments()));
    const svg = readFile("/design/curve.svg");
    if (showMarkProblem(run) || run.status === 2 || !svg) return;
    lastCurve = svg;
    const picture = document.createElement("img");
    // The picture of the previous keystroke is let go.
    const old = $("curve").querySelector("img");
    if (old) URL.revokeObjectURL(old.src);
    picture.src = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
    picture.alt = "Sizing curve: the computed " + SOUGHT[mode()] + " against the discharge, for each flow condition";
    const box = $("curve");
    box.textContent = "";
    box.appendChild(picture);
    showCurveKey(svg, "curve", "text.legend-condition, text.legend-candidate");
    $("curve-box").hidden = false;
    $("save-curve").hidden = false;
  }

  // A curve's title and legend for a narrow screen, where the picture is
  // too small to read them: the title is the picture's own (its <title>), the
  // legend its own drawing, cut out of it. The legend is the column of the
  // entries (`entries`: those that name the result and the candidates, or
  // the controls), from the mark drawn before the first to the picture's
  // right edge. `key`: "curve" or "performance", whose -title and -legend
  // boxes they go to.
  function showCurveKey(svg, key, entries) {
    const legend = $(key + "-legend");
    const old = legend.querySelector("img");
    if (old) URL.revokeObjectURL(old.src);
    legend.textContent = "";
    const doc = new DOMParser().parseFromString(new TextDecoder("utf-8").decode(svg), "image/svg+xml");
    const root = doc.documentElement;
    const title = root.querySelector("title");
    $(key + "-title").textContent = title ? title.textContent : "";
    const named = Array.from(root.querySelectorAll(entries));
    const mark = named.length ? named[0].previousElementSibling : null;
    const left = mark ? Number(mark.getAttribute("x1") || mark.getAttribute("x")) : NaN;
    const view = (root.getAttribute("viewBox") || "").trim().split(/[\s,]+/).map(Number);
    if (!(left > 0) || view.length !== 4 || view.some((n) => !Number.isFinite(n))) return;
    const column = Array.from(root.querySelectorAll("text[x]")).map((text) => [Number(text.getAttribute("x")),
      Number(text.getAttribute("y"))]).filter(([x]) => x >= left - 0.5);
    const top = Math.min(...column.map(([, y]) => y)) - 16;
    const bottom = Math.max(...column.map(([, y]) => y)) + 6;
    const width = view[0] + view[2] - (left - 4);
    const box = [left - 4, top, width, bottom - top].map((n) => n.toFixed(2));
    root.setAttribute("viewBox", box.join(" "));
    root.setAttribute("width", box[2]);
    root.setAttribute("height", box[3]);
    const picture = document.createElement("img");
    picture.alt = "";
    picture.src = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(doc)], { type: "image/svg+xml" }));
    legend.appendChild(picture);
  }

  // ---- why this result -------------------------------------------------------

  // A number of the explanation as the program writes it: at `decimals`
  // places, or (for -1) in the shortest form that reads back to it. JSON
  // writes not-a-number as null.
  function numberText(value, decimals) {
    if (value === null) return "NaN";
    return call("culvert_number_text", "string", ["number", "number"], [value, decimals]);
  }

  // Both sides of a comparison as `culvert explain` shows them: at the
  // report's precision (five decimals for a slope), or, where that shows them
  // alike, each to seven significant digits (the engine's rule).
  function comparedValues(comparison) {
    const decimals = /^S0 /.test(comparison.text) ? 5 : 3;
    const side = (value) => (value === null ? NaN : value);
    return call("culvert_compared_values", "string", ["number", "number", "number"],
                [side(comparison.left), side(comparison.right), decimals]).split("\n");
  }

  const RELATION_SIGNS = { "<": "<", "<=": "\u2264", ">": ">", ">=": "\u2265" };
  function relationSign(text) { return text.replace(/<=|>=|<|>/, (r) => RELATION_SIGNS[r]); }

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function showTest(test, explained) {
    const sets = test.passes && test.label === explained.limiting;
    const item = element("li", "test " + (sets ? "limiting" : test.passes ? "passes" : "fails"));
    const head = element("div", "test-head");
    head.appendChild(element("span", "test-name", "Test " + test.limit + " \u00b7 " + test.label));
    head.appendChild(element("span", "verdict", sets ? "passes: sets the limiting condition"
      : test.passes ? "passes, but a later test passes too" : "fails"));
    item.appendChild(head);
    const table = element("table", "comparisons");
    const body = element("tbody");
    for (const comparison of test.comparisons) {
      const row = element("tr", comparison.holds ? "holds" : "fails");
      const mark = element("td", "mark", comparison.holds ? "\u2713" : "\u2717");
      mark.appendChild(element("span", "visually-hidden", comparison.holds ? " holds" : " fails"));
      row.appendChild(mark);
      row.appendChild(element("td", "relation", relationSign(comparison.text)));
      const [left, right] = comparedValues(comparison);
      const relation = relationSign(comparison.text.split(" ").slice(-2, -1)[0]);
      row.appendChild(element("td", "values", left + " " + relation + " " + right));
      body.appendChild(row);
    }
    table.appendChild(body);
    item.appendChild(table);
    return item;
  }

  // How the report run's sizing of the design in /design ended, in the
  // program's own word ("headwater_error", "no_suitable_condition"): from
  // its explanation of the same design, of one barrel as the report run
  // sizes it; "" where it ends on an input diagnostic.
  function reportOutcome() {
    if (!hasCall("culvert_explain") ||
      call("culvert_explain", "number", ["string", "string", "string", "number"], ["/design", "", "", 1]) === 2) {
      return "";
    }
    return JSON.parse(call("culvert_answer", "string", [], [])).outcome;
  }

  // The tests of the inlet option with their values, the sentences of the
  // candidates when no condition suits, the other inlet option and the
  // minimum specific energy, from the program's explanation of the same
  // INPUT.TXT with the entrance chosen (whose standard check showCheck shows).
  function showWhy() {
    if (!hasCall("culvert_explain")) return;
    if (call("culvert_explain", "number", ["string", "string", "string", "number"],
      ["/design", entrance(), catalogueFile(), barrels() || 1]) === 2) return;
    const explained = JSON.parse(call("culvert_answer", "string", [], []));
    lastExplained = explained;
    showOrder(explained);
    // The standard check's warning, for the entrance chosen, beside the result.
    for (const warning of explained.warnings) if (STANDARD_WARNING.test(warning)) addNote(sentence(warning));
    const tests = $("tests");
    tests.textContent = "";
    const inletWords = explained.inlet === 1 ? "unsubmerged" : "submerged";
    $("why-lead").textContent = explained.tests.length === 0 ? "Nothing was sized, so no test was made."
      : "The four tests of the " + inletWords + " inlet, in order: the last that passes sets the limiting " +
        "condition. CHOSEN is the size an earlier test chose; a later test must exceed it.";
    for (const test of explained.tests) tests.appendChild(showTest(test, explained));

    const failing = $("failing");
    failing.textContent = "";
    if (explained.outcome === "no_suitable_condition") {
      for (const candidate of explained.candidates) {
        if (candidate.failing) failing.appendChild(element("li", "", sentence(candidate.failing)));
      }
    }
    $("failing-box").hidden = failing.children.length === 0;

    const other = explained.other_inlet;
    $("other-inlet").textContent = other && other.sentence ? sentence(other.sentence) : "";
    $("other-inlet-box").hidden = !(other && other.sentence);

    // The minimum specific energy: information, no verdict (the standard check gives that).
    const check = explained.headwater_check;
    const headwater = $("headwater-check");
    if (check) {
      headwater.textContent = "The least headwater that drives Q through the chosen " + SOUGHT[explained.mode] +
        " at critical depth is its minimum specific energy, yc + vc\u00b2/2g = " + numberText(check.needed, 3) +
        " m; HW = " + numberText(check.HW, -1) + " m is " + (check.enough ? "not less." : "less.");
    } else {
      headwater.textContent = "Not made: the submerged inlet's sizing equations contain HW.";
    }
    $("headwater-box").hidden = explained.outcome !== "completed";
    $("why-box").hidden = false;
  }

  // ---- the size to order ------------------------------------------------------

  // A change the explanation suggests, as the program words it: "HW = 1.163 m
  // gives CR1, width 0.969 m".
  function changeWords(change, explained) {
    const sought = SOUGHT[explained.mode];
    let what;
    if (change.change === "HW") what = "HW = " + numberText(change.value, -1) + " m";
    else if (change.change === "given") {
      what = (explained.mode === 1 ? "the given height H = " : "the given width B = ") + numberText(change.value, -1) + " m";
    } else what = "INLET = " + change.value + " (" + (change.value === 1 ? "unsubmerged" : "submerged") + " inlet)";
    return what + " gives " + change.limiting + ", " + sought + " " + numberText(change.size, 3) + " m";
  }

  // The rows of the order's figures: the words and the figure of its check.
  const ORDER_ROWS = [
    ["Headwater by inlet control, HWi", (c) => metres(c.hw_inlet)],
    ["Headwater by outlet control, HWo", (c) => metres(c.hw_outlet)],
    ["Governs", (c) => c.control + " control"],
    ["Outlet velocity", (c) => numberText(c.outlet_velocity, 3) + " m/s"],
  ];

  // "5 m3/s", at most seven digits, as the program writes the share of a barrel.
  function shareWords(q) { return numberText(Number(q.toPrecision(7)), -1) + " m\u00b3/s"; }

  // The size to order from the explanation of the same design, catalogue
  // and barrels: the engine's sentence, the figures of its check, the
  // barrels and each one's discharge, and where the method finds no size or
  // the check is short, the first change that would mend it (the others
  // under "Why this result").
  function showOrder(explained) {
    const order = explained.order;
    const box = $("order-box");
    box.hidden = !order;
    if (!order) return;
    $("order-source").textContent = order.source === "catalogue" ? "(the shipped series)" : "(from " + order.source + ")";
    $("order-sentence").textContent = sentence(order.sentence);
    const figures = $("order");
    const body = figures.tBodies[0];
    body.textContent = "";
    if (order.check) {
      const size = element("tr", "order-size");
      const th = element("th", "", "Size to order");
      th.scope = "row";
      size.appendChild(th);
      const sought = SOUGHT[explained.mode];
      const dimensions = explained.mode === 3 ? "\u2300 " + numberText(order.size, -1) + " m"
        : numberText(explained.mode === 1 ? order.size : order.check.given, -1) + " m wide \u00d7 " +
          numberText(explained.mode === 1 ? order.check.given : order.size, -1) + " m high";
      size.appendChild(element("td", "", dimensions + " (" + sought + ")"));
      body.appendChild(size);
      const setBy = element("tr");
      setBy.appendChild(element("th", "", "Set by"));
      setBy.appendChild(element("td", "words", order.set_by === "method" ? "the method" : "the standard check"));
      body.appendChild(setBy);
      for (const [words, figure] of ORDER_ROWS) {
        const row = element("tr");
        row.appendChild(element("th", "", words));
        row.appendChild(element("td", words === "Governs" ? "words" : "", figure(order.check)));
        body.appendChild(row);
      }
    }
    figures.hidden = !order.check;
    const barrelsLine = $("order-barrels");
    barrelsLine.textContent = order.barrels > 1 ? order.barrels + " barrels side by side, Q = " +
      shareWords(order.q_per_barrel) + " each (of " + numberText(explained.design.Q, -1) + " m\u00b3/s)" +
      (order.size !== null ? ": order " + order.barrels + " of this size." : ".") : "";
    barrelsLine.hidden = order.barrels <= 1;
    const changes = explained.suggestions || [];
    const change = $("order-change");
    change.textContent = changes.length ? "What to change: " + changeWords(changes[0], explained) + "." : "";
    change.hidden = changes.length === 0;
    const others = $("changes");
    others.textContent = "";
    for (const each of changes.slice(1)) others.appendChild(element("li", "", sentence(changeWords(each, explained))));
    $("changes-box").hidden = changes.length < 2;
  }

  // The engine's performance curve of the size to order: its headwater by
  // inlet and by outlet control against the discharge, as `culvert curve
  // --performance` draws it with the same entrance, catalogue and barrels.
  function showPerformance() {
    $("save-performance").hidden = true;
    $("performance-box").hidden = true;
    if (!commands.includes("curve") || !lastExplained || !lastExplained.order || lastExplained.order.size === null) return;
    removeFile("/design/performance.svg");
    const run = runCommand(["curve", "--performance", "--input", "/design/INPUT.TXT", "--entrance", entrance()]
      .concat(orderArguments(), markArguments(), ["-o", "/design/performance.svg"]));
    const svg = readFile("/design/performance.svg");
    if (run.status !== 0 || !svg) return;
    lastPerformance = svg;
    const box = $("performance");
    const old = box.querySelector("img");
    if (old) URL.revokeObjectURL(old.src);
    const picture = document.createElement("img");
    picture.src = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
    picture.alt = "Performance curve: the headwater of the size to order by inlet and outlet control against the discharge";
    box.textContent = "";
    box.appendChild(picture);
    showCurveKey(svg, "performance", "text.legend-control, text.legend-thin");
    $("performance-words").textContent = "(the headwater of the size to order against Q)";
    $("performance-box").hidden = false;
    $("save-performance").hidden = false;
  }

  // ---- the standard check -----------------------------------------------------

  // The warning the engine gives where HW is not enough for the size by the
  // standard check ("by the inlet-control equation the height 1.172 m needs ...").
  const STANDARD_WARNING = /^by the (inlet|outlet)-control equation /;

  // The rows of a standard check: the key of the check's JSON object, the
  // words, and the figure as the command writes it (three decimals; the
  // allowed HW as typed, in its shortest form).
  const metres = (value) => numberText(value, 3) + " m";
  const CHECK_ROWS = [
    ["size", null, (c) => metres(c.size)],
    ["hw_inlet", "Headwater by inlet control, HWi", (c) => metres(c.hw_inlet)],
    ["hw_outlet", "Headwater by outlet control, HWo", (c) => metres(c.hw_outlet)],
    ["control", "Governs", (c) => c.control + " control"],
    ["hw", "Headwater needed", (c) => metres(c.hw)],
    ["allowed", "Allowed HW", (c) => numberText(c.allowed, -1) + " m"],
    ["enough", "Needed against allowed", (c) => (c.enough ? "enough" : "not enough")],
    ["outlet_velocity", "Outlet velocity", (c) => numberText(c.outlet_velocity, 3) + " m/s"],
    ["outlet_depth", "Outlet depth", (c) => metres(c.outlet_depth)],
  ];

  // The checks of the computed size and of the size typed, when there are.
  let lastChecks = [];

  // The standard check of the size typed in "Check a size you have", by the
  // check command on the design of the form: its JSON object, or null (the
  // field's message says why, where there is a reason).
  function checkTypedSize() {
    const typed = input("size").value.trim();
    setMessage("size", "", "");
    if (!typed) return null;
    const problem = fieldProblem("size", typed);
    if (problem) {
      setMessage("size", "bad", problem);
      return null;
    }
    const run = runCommand(["check", "--input", "/design/INPUT.TXT", "--size", typed, "--entrance", entrance(), "--json"]);
    if (run.status === 0 || run.status === 7) return JSON.parse(run.console);
    const diagnostic = run.diagnostics.trim().replace(/^culvert: (check: )?/, "").replace(/ \(see culvert --help\)$/, "")
      .replace(/^--size /, "the size ");
    setMessage("size", "bad", sentence(diagnostic || "the check could not be made"));
    return null;
  }

  // A table of checks, one column each: [{ heading, check }].
  function fillCheckTable(table, columns) {
    const sought = SOUGHT[mode()];
    table.tHead.textContent = "";
    const head = element("tr");
    head.appendChild(element("td"));
    for (const column of columns) {
      const th = element("th", "", column.heading);
      th.scope = "col";
      head.appendChild(th);
    }
    table.tHead.appendChild(head);
    const body = table.tBodies[0];
    body.textContent = "";
    for (const [key, words, figure] of CHECK_ROWS) {
      const row = element("tr");
      const th = element("th", "", words || sought.charAt(0).toUpperCase() + sought.slice(1));
      th.scope = "row";
      row.appendChild(th);
      for (const column of columns) {
        const td = element("td", key === "enough" ? (column.check.enough ? "good" : "warn") : "", figure(column.check));
        td.dataset.key = key;
        td.dataset.column = column.name;
        row.appendChild(td);
      }
      body.appendChild(row);
    }
  }

  // "The least height whose headwater is within HW: 1.333 m." The same for
  // every size of a design and entrance.
  function leastSizeWords(check) {
    const sought = SOUGHT[mode()];
    return "Least " + sought + " whose headwater is within HW: " +
      (check.least_size === null ? "none from 0.1 to 10 m." : metres(check.least_size) + ".");
  }

  // The standard check beside the result: that of the computed size (from
  // the explanation, for the entrance chosen) and that of the size typed (by
  // the check command), side by side.
  function showCheck(sized) {
    if (!sized || !lastExplained || !commands.includes("check")) {
      $("check-box").hidden = true;
      lastChecks = [];
      return;
    }
    const sought = SOUGHT[mode()];
    $("h-size").textContent = "A " + sought + (mode() === "3" ? " of the pipe" : " of the box, with the " +
      $("given-words").textContent + " " + input("G").value.trim() + " m") + ", checked for the design values and the entrance above.";
    const columns = [];
    if (lastExplained.standard_check) {
      columns.push({ name: "computed", heading: "Computed", check: lastExplained.standard_check });
    }
    const typed = checkTypedSize();
    if (typed) columns.push({ name: "typed", heading: "Checked", check: typed });
    lastChecks = columns;
    const name = entrance() || (columns.length ? columns[0].check.entrance : "");
    $("check-entrance").textContent = name ? "Entrance " + name + " (" + entranceDescription(name) + ")." : "";
    fillCheckTable($("check"), columns);
    $("check").hidden = columns.length === 0;
    $("check-least").textContent = columns.length ? leastSizeWords(columns[0].check)
      : "Nothing was sized, so no size is checked: type one above to check it.";
    $("check-box").hidden = false;
  }

  // Marks the fields: a value the program does not read is marked bad; a
  // value it reads but no engineer means gets the program's warning.
  function markFields() {
    let complete = true;
    for (const symbol of FIELDS) {
      if (symbol === "G" && mode() === "3") { setMessage(symbol, "", ""); continue; }
      const problem = fieldProblem(symbol, input(symbol).value.trim());
      setMessage(symbol, problem ? "bad" : "", problem || "");
      if (problem) complete = false;
    }
    if (barrels() === null) complete = false;
    const values = FIELDS.map((symbol) => input(symbol).value.trim()).join("\n");
    // A value no culvert can have is refused at its field, as the run refuses it: nothing is sized.
    if (hasCall("culvert_impossible")) {
      call("culvert_impossible", null, ["number", "string"], [Number(mode()), values]);
      const refused = call("culvert_answer", "string", [], []);
      const symbol = namedField(refused);
      if (symbol && activeFields().includes(symbol) && !fieldBox(symbol).classList.contains("bad")) {
        setMessage(symbol, "bad", sentence(refused));
        complete = false;
      }
    }
    call("culvert_warnings", null, ["number", "number", "string"], [Number(mode()), Number(inlet()), values]);
    for (const warning of call("culvert_answer", "string", [], []).split("\n")) {
      const symbol = namedField(warning);
      if (!symbol || !activeFields().includes(symbol) || fieldBox(symbol).classList.contains("bad")) continue;
      const old = $("m-" + symbol).textContent;
      setMessage(symbol, "warned", (old ? old + " " : "") + sentence("warning: " + warning));
    }
    return complete;
  }

  // Sizes the design when every field holds a value the program reads.
  function update() {
    if (!engine) return;
    showMode();
    showCatalogue();
    const complete = markFields();
    clearResult();
    if (!complete) {
      $("waiting").hidden = false;
      $("waiting").textContent = "Nothing is computed until every value is a number: see the marked fields.";
      showSummary("bad", "Check the marked fields");
      showSheet(null, null, null);
      return;
    }
    $("waiting").hidden = true;

    writeFile("/design/INPUT.TXT", inputText());
    removeFile("/design/OUTPUT.TXT");
    const status = call("culvert_report", "number", ["string"], ["/design"]);
    const run = runOutput();
    const bytes = readFile("/design/OUTPUT.TXT");
    const reportText = bytes ? latin1.decode(bytes) : "";

    // The warnings about implausible values are at their fields already;
    // the other lines of standard error are the run's words on its outcome.
    const general = [];
    for (const line of run.diagnostics.split("\n")) {
      if (!line) continue;
      const text = line.replace(/^culvert: (warning: )?/, "");
      if (line.startsWith("culvert: warning: ") && (namedField(text) || STANDARD_WARNING.test(text))) continue;
      general.push(text);
    }

    if (status === 0 || status === 5) {
      const report = readReport(reportText);
      $("limiting").textContent = report.limiting;
      $("limiting-words").textContent = LIMITING_WORDS[report.limiting] || "";
      $("size-caption").textContent = SOUGHT[mode()].charAt(0).toUpperCase() + SOUGHT[mode()].slice(1) + " computed";
      $("size").textContent = report.size;
      $("given-echo").textContent = report.given ? "for a given " + report.given : "";
      $("headline").hidden = false;
      showSummary("", report.limiting + " \u00b7 " + SOUGHT[mode()] + " " + report.size + " m" +
        (status === 5 ? " (search limit)" : ""));
      if (status === 5) {
        showOutcome("warn", "This size rests on a search that found no root: check the design before using it.");
      }
      general.forEach((text) => addNote(sentence(text.replace(/; the report in OUTPUT\.TXT.*$/, ""))));
      showCandidates(report);
      showCurve();
    } else if (status === 1) {
      showSummary("bad", "No size: see the result");
      const note = general.join(" ").replace(/; (the error is in|the report in) OUTPUT\.TXT.*$/, "");
      const outcome = reportOutcome();
      if (outcome === "headwater_error") {
        showOutcome("bad", sentence(note) + " Change the headwater or the inlet option.");
        setMessage("HW", "warned", sentence(note));
      } else if (outcome === "no_suitable_condition") {
        showOutcome("bad", "No flow condition suits this design. Try a neighbouring headwater or discharge, or the other inlet option.");
      } else {
        showOutcome("bad", sentence(note || "The program ended with its own error lines: see the report."));
      }
      showCurve();
    } else {
      // A run-ending diagnostic: the square root of a negative number, zero
      // to a negative power, or (rarely, as the fields were checked) input.
      showSummary("bad", "The program cannot size this design");
      const diagnostic = general.join(" ");
      const [what, hint] = diagnostic.split("; hint: ");
      showOutcome("bad", "The program cannot size this design: " + what.replace(/ \(argument is negative or not a number\)/, "") + ".");
      if (hint) {
        for (const part of hint.split(", the ")) {
          const symbol = namedField(part);
          if (symbol) setMessage(symbol, "bad", sentence(part.startsWith("the ") ? part : "the " + part));
        }
      }
    }
    if (bytes && (status === 0 || status === 1 || status === 5)) {
      lastReport = bytes;
      $("report").textContent = reportText.replace(/\r\n/g, "\n");
      $("report-actions").hidden = false;
      $("report-box").hidden = false;
    }
    showWhy();
    if (status === 0 || status === 1 || status === 5) {
      const words = barrelsWords(lastExplained, status !== 1);
      if (words) addNote(words);
    }
    showPerformance();
    showCheck(status === 0 || status === 1 || status === 5);
    showSheet(status, status === 0 || status === 5 ? readReport(reportText) : null, run);
  }

  // ---- the design sheet --------------------------------------------------------

  // The sheet the page prints for the crossing's file: its name and the date,
  // the design values, the result, the candidates, the tests with their
  // values, the warnings and checks, and the curve; the figures are those the
  // page shows, read from the report and the program's explanation.
  // The candidates' values as the report's table prints them: the places of each.
  const REPORT_PLACES = [["size", 3], ["yc", 3], ["vc", 3], ["sc", 5], ["yn", 3]];

  function crossingName() { return $("f-name").value.trim(); }

  // Today in the reader's own time zone, as yyyy-mm-dd.
  function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate());
  }

  function showSheetHead() {
    const name = crossingName();
    const title = $("sheet-title");
    title.textContent = name || "Crossing not named";
    title.classList.toggle("unnamed", !name);
    title.classList.toggle("long", name.length > 90);
    $("sheet-run").textContent = sentence(designWords());
    // The title block: the date typed, or today's.
    for (const key of ["project", "client", "designed", "checked", "revision"]) {
      $("sheet-" + key).textContent = titleField(key);
    }
    const date = $("sheet-date");
    date.textContent = titleField("date") || today();
    if (/^\d{4}-\d{2}-\d{2}$/.test(date.textContent)) date.dateTime = date.textContent;
    else date.removeAttribute("datetime");
  }

  function sheetValue(symbol) {
    const box = element("div", "sheet-value");
    const words = symbol === "G" ? $("given-words").textContent : FIELD_WORDS[symbol].replace(/^the /, "");
    box.appendChild(element("dt", "", symbol + " " + words));
    const value = element("dd", "", (input(symbol).value.trim() || "(empty)") + " ");
    value.appendChild(fieldBox(symbol).querySelector(".unit").cloneNode(true));
    box.appendChild(value);
    return box;
  }

  // The candidates as the report's table gives them, or, where the report has
  // none (no condition suits), from the explanation at the report's places.
  function sheetCandidates(report) {
    let rows = report ? report.rows : [];
    if (rows.length === 0 && lastExplained) {
      rows = lastExplained.candidates.map((candidate) => [candidate.label].concat(
        REPORT_PLACES.map(([key, places]) => numberText(candidate[key], places))));
    }
    const table = $("sheet-candidates");
    const sought = SOUGHT[mode()];
    table.tHead.textContent = "";
    const head = element("tr");
    for (const heading of ["Flow type", sought.charAt(0).toUpperCase() + sought.slice(1) + " (m)", "yc (m)",
      "vc (m/s)", "Sc (–)", "yn (m)"]) {
      head.appendChild(element("th", "", heading));
    }
    table.tHead.appendChild(head);
    const body = table.tBodies[0];
    body.textContent = "";
    const limiting = report && report.limiting;
    for (const row of rows) {
      const tr = element("tr", limiting && limiting.startsWith(row[0]) ? "limiting" : "");
      row.forEach((cell, i) => tr.appendChild(element(i === 0 ? "th" : "td", "", cell)));
      body.appendChild(tr);
    }
    $("sheet-candidates-part").hidden = rows.length === 0;
  }

  // Each test with its verdict and every comparison with its values, in words.
  function sheetTests() {
    const tests = $("sheet-tests");
    const failing = $("sheet-failing");
    tests.textContent = "";
    failing.textContent = "";
    const explained = lastExplained;
    $("sheet-tests-part").hidden = !explained || explained.tests.length === 0;
    $("sheet-failing-head").hidden = true;
    if (!explained) return;
    $("sheet-tests-lead").textContent = $("why-lead").textContent;
    for (const test of explained.tests) {
      const sets = test.passes && test.label === explained.limiting;
      const item = element("li", sets ? "limiting" : "");
      item.appendChild(element("p", "sheet-test-head", "Test " + test.limit + " \u00b7 " + test.label + ": " +
        (sets ? "passes, sets the limiting condition" : test.passes ? "passes, but a later test passes too" : "fails")));
      const table = element("table");
      for (const comparison of test.comparisons) {
        const row = element("tr");
        row.appendChild(element("td", "verdict", comparison.holds ? "\u2713 holds" : "\u2717 fails"));
        row.appendChild(element("td", "relation", relationSign(comparison.text)));
        const [left, right] = comparedValues(comparison);
        row.appendChild(element("td", "values", left + " " + relationSign(comparison.text.split(" ").slice(-2, -1)[0]) +
          " " + right));
        table.appendChild(row);
      }
      item.appendChild(table);
      tests.appendChild(item);
    }
    for (const sentenceItem of $("failing").children) failing.appendChild(element("li", "", sentenceItem.textContent));
    $("sheet-failing-head").hidden = failing.children.length === 0;
  }

  // The warnings of the report run, the standard check's for the entrance
  // chosen in place of the report run's (which is for the default), the
  // minimum specific energy as information, and the other inlet option.
  function sheetNotes(run) {
    const notes = $("sheet-notes");
    notes.textContent = "";
    const warnings = run ? run.diagnostics.split("\n").filter((line) => line.startsWith("culvert: warning: "))
      .map((line) => line.slice(18)).filter((text) => !STANDARD_WARNING.test(text)) : [];
    if (lastExplained) warnings.push(...lastExplained.warnings.filter((text) => STANDARD_WARNING.test(text)));
    if (run && warnings.length === 0) notes.appendChild(element("li", "", "Warnings: none."));
    for (const text of warnings) notes.appendChild(element("li", "", "Warning: " + sentence(text)));
    const energy = lastExplained && lastExplained.headwater_check;
    if (lastExplained && !$("headwater-box").hidden) {
      notes.appendChild(element("li", "", "Minimum specific energy (information only, not part of the method): " +
        (energy ? "yc + vc\u00b2/2g = " + numberText(energy.needed, 3) + " m; HW = " + numberText(energy.HW, -1) +
          " m is " + (energy.enough ? "not less." : "less.") : $("headwater-check").textContent)));
    }
    if (lastExplained && !$("other-inlet-box").hidden) {
      notes.appendChild(element("li", "", "Other inlet option: " + $("other-inlet").textContent));
    }
    $("sheet-notes-part").hidden = notes.children.length === 0;
  }

  // The standard check as beside the result, a row for each size checked:
  // the entrance, the figures and the least size. (The allowed HW, the same on
  // every row, is in the words above the table.)
  const SHEET_CHECK_HEADS = { hw_inlet: "HWi", hw_outlet: "HWo", control: "Governs", hw: "HW needed",
    enough: "Verdict", outlet_velocity: "Outlet velocity", outlet_depth: "Outlet depth" };
  const SHEET_CHECK_ROWS = CHECK_ROWS.filter(([key]) => key !== "allowed");

  function sheetCheck() {
    const shown = !$("check-box").hidden && lastChecks.length > 0;
    $("sheet-check-part").hidden = !shown;
    if (!shown) return;
    $("sheet-check-lead").textContent = $("check-entrance").textContent + " HW = " +
      numberText(lastChecks[0].check.allowed, -1) + " m is read as the allowed headwater.";
    const table = $("sheet-check");
    const sought = SOUGHT[mode()];
    table.tHead.textContent = "";
    const head = element("tr");
    head.appendChild(element("th", "", "Size"));
    for (const [key] of SHEET_CHECK_ROWS) {
      head.appendChild(element("th", "", SHEET_CHECK_HEADS[key] || sought.charAt(0).toUpperCase() + sought.slice(1)));
    }
    table.tHead.appendChild(head);
    const body = table.tBodies[0];
    body.textContent = "";
    for (const column of lastChecks) {
      const row = element("tr");
      row.appendChild(element("th", "", column.heading));
      for (const [key, , figure] of SHEET_CHECK_ROWS) {
        const td = element("td", key === "enough" ? "verdict" : key === "control" ? "words" : "", figure(column.check));
        td.dataset.key = key;
        row.appendChild(td);
      }
      body.appendChild(row);
    }
    $("sheet-check-least").textContent = $("check-least").textContent;
  }

  function sheetCurve() {
    const box = $("sheet-curve");
    box.textContent = "";
    const picture = lastCurve && $("curve").querySelector("img");
    if (picture) {
      const copy = element("img");
      copy.src = picture.src;
      copy.alt = picture.alt;
      box.appendChild(copy);
    }
    $("sheet-curve-part").hidden = !picture;
    const performance = $("sheet-performance");
    performance.textContent = "";
    const drawn = lastPerformance && $("performance").querySelector("img");
    if (drawn) {
      const copy = element("img");
      copy.src = drawn.src;
      copy.alt = drawn.alt;
      performance.appendChild(copy);
    }
    $("sheet-performance-part").hidden = !drawn;
  }

  // The size to order as beside the result: the engine's sentence, the
  // barrels and the change that would mend a design without one.
  function sheetOrder() {
    const box = $("sheet-order");
    box.textContent = "";
    const shown = !$("order-box").hidden;
    box.hidden = !shown;
    if (!shown) return;
    // The engine's sentence names the catalogue: the heading does not again.
    box.appendChild(element("strong", "", "Size to order: "));
    box.appendChild(element("span", "", $("order-sentence").textContent));
    for (const id of ["order-barrels", "order-change"]) {
      if (!$(id).hidden) box.appendChild(element("span", "", " " + $(id).textContent));
    }
  }

  // Barrels side by side: the report sizes one culvert for the whole Q (its
  // result and candidates are those of one culvert), while the tests, the
  // check, the size to order and the curves are of one barrel with its
  // share, from the explanation. In words, or "" for one barrel; `sized`:
  // whether the report has a size.
  function barrelsWords(explained, sized) {
    if (!explained || explained.barrels <= 1) return "";
    const share = explained.order ? " carries Q = " + shareWords(explained.order.q_per_barrel) : " carries its share of Q";
    return "The report (OUTPUT.TXT) " + (sized ? "sizes" : "has no size for") + " one culvert for the whole Q = " +
      numberText(explained.design.Q, -1) + " m\u00b3/s; each of the " + explained.barrels + " barrels" + share + ": " +
      (explained.limiting && explained.size !== null
        ? SOUGHT[explained.mode] + " " + numberText(explained.size, 3) + " m, " + explained.limiting + "."
        : "no size by the method.");
  }

  // The sheet says which figures are of one culvert and which of a barrel.
  function sheetBarrels(status, report) {
    const words = status === null ? "" : barrelsWords(lastExplained, report !== null);
    const line = $("sheet-barrels");
    line.textContent = words;
    line.hidden = !words;
    $("sheet-candidates-head").textContent = "The three candidate flow conditions" +
      (words ? " of one culvert for the whole Q" : "");
  }

  // The sheet of the last run: `status` and `report` of the report run (or
  // null when nothing was computed), `run` its console and diagnostics.
  function showSheet(status, report, run) {
    showSheetHead();
    const values = $("sheet-values");
    values.textContent = "";
    for (const symbol of activeFields()) values.appendChild(sheetValue(symbol));
    values.classList.toggle("long", activeFields().some((symbol) => input(symbol).value.trim().length > 9));
    const result = $("sheet-result");
    result.textContent = "";
    if (report) {
      const sought = SOUGHT[mode()];
      result.appendChild(element("span", "sheet-size", sought.charAt(0).toUpperCase() + sought.slice(1) + " computed: " +
        report.size + " m"));
      if (report.given) result.appendChild(element("span", "", " for a given " + report.given));
      result.appendChild(element("br"));
      result.appendChild(element("span", "sheet-limiting", "Limiting flow condition: " + report.limiting));
      result.appendChild(element("span", "", " \u2013 " + (LIMITING_WORDS[report.limiting] || "")));
    } else {
      result.appendChild(element("span", status === null ? "" : "sheet-no-size",
        status === null ? $("waiting").textContent : "No size computed."));
    }
    sheetBarrels(status, report);
    const outcome = $("sheet-outcome");
    outcome.textContent = $("outcome").hidden ? "" : $("outcome").textContent;
    outcome.hidden = $("outcome").hidden;
    sheetCandidates(report);
    sheetOrder();
    sheetTests();
    sheetCheck();
    sheetNotes(run);
    sheetCurve();
    $("print-sheet").hidden = !lastReport;
  }

  // The crossing's name and the title block change the sheet's head only:
  // nothing is sized again.
  for (const id of ["f-name"].concat(TITLE_FIELDS.map(([key]) => "t-" + key))) {
    $(id).addEventListener("input", (event) => {
      event.stopPropagation();
      showSheetHead();
    });
  }
  $("print-sheet").addEventListener("click", () => {
    showSheetHead();
    window.print();
  });
  // Printed from the browser's menu, a page left open overnight prints today's date.
  window.addEventListener("beforeprint", showSheetHead);

  // The crossing's name from the title lines of an opened INPUT.TXT (lines 1
  // to 3, which the program never reads): those that are not blank, joined.
  function takeTitle(bytes) {
    const lines = [];
    let start = 0;
    for (let k = 0; k <= bytes.length && lines.length < 3; ++k) {
      if (k === bytes.length || bytes[k] === 10) {
        lines.push(bytes.subarray(start, k > start && bytes[k - 1] === 13 ? k - 1 : k));
        start = k + 1;
      }
    }
    let texts;
    try {
      const strict = new TextDecoder("utf-8", { fatal: true });
      texts = lines.map((line) => strict.decode(line));
    } catch (notUtf8) {
      texts = lines.map((line) => latin1.decode(line));
    }
    while (texts.length < 3) texts.push("");
    // Lines 2 and 3 in the title block's form fill it; the other lines (of
    // another program, or the run in words) are the crossing's name.
    const block = [readTitleBlockLine(texts[1]), readTitleBlockLine(texts[2])];
    for (const [key] of TITLE_FIELDS) $("t-" + key).value = "";
    for (const fields of block) for (const key in fields || {}) $("t-" + key).value = fields[key];
    const name = texts.filter((text, k) => k === 0 || !block[k - 1]).map((text) => text.trim()).filter((text) => text)
      .join(" \u00b7 ");
    $("f-name").value = name;
    openedTitle = { name: name, lines: texts, block: block };
  }

  // ---- files ----------------------------------------------------------------

  // `data`: a text, bytes, or an array of them to be joined.
  function download(name, data, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob(Array.isArray(data) ? data : [data], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function fillForm(values) {
    form.elements.mode.value = values.mode;
    form.elements.inlet.value = values.inlet;
    for (const symbol of FIELDS) if (values[symbol] !== undefined) input(symbol).value = values[symbol];
  }

  // An INPUT.TXT read by the program's own reader into the form.
  function openInput(name, bytes) {
    const message = $("open-message");
    writeFile("/opened/INPUT.TXT", bytes);
    const status = call("culvert_read_design", "number", ["string"], ["/opened"]);
    if (status !== 0) {
      const diagnostic = runOutput().diagnostics.trim().replace(/^culvert: /, "").replace(/\/opened\/INPUT\.TXT/g, name);
      message.className = "note bad";
      // 1: read, but of a run kind the form has not; otherwise not read.
      message.textContent = (status === 1 ? name + ": " + diagnostic + "." : "Cannot open " + name + ": " + diagnostic);
      return;
    }
    const lines = call("culvert_answer", "string", [], []).trim().split("\n");
    const [m, i] = lines;
    const values = { mode: m, inlet: i === "2" ? "2" : "1" };
    FIELDS.forEach((symbol, k) => { if (symbol !== "G" || m !== "3") values[symbol] = lines[2 + k]; });
    fillForm(values);
    takeTitle(bytes);
    message.className = "note";
    message.textContent = "Opened " + name + "." + (i === "1" || i === "2" ? ""
      : " Its INLET " + i + " is neither 1 nor 2: the form shows the unsubmerged inlet.");
    update();
  }

  // ---- a table of crossings ---------------------------------------------------

  // A table as the batch reads it (the engine's culvert_table_view): its
  // separator, header, column names, where the batch finds its columns and
  // the results, and its first `rows` rows; { status, view }, the status 0
  // where the batch reads it.
  function tableView(bytes, rows) {
    const path = "/view/table.csv";
    writeFile(path, bytes);
    const status = call("culvert_table_view", "number", ["string", "number"], [path, rows]);
    removeFile(path);
    return { status: status, view: JSON.parse(call("culvert_answer", "string", [], [])) };
  }

  // The first bytes of a table that the page reads to tell whether it is one
  // and how many rows it has: the whole of most tables, and of a larger one
  // enough rows to tell their average length.
  const SAMPLE_BYTES = 1 << 20;

  // The data rows of a table, from its first bytes: { rows, exact }, rows -1
  // where the batch would not read it. A larger table's rows are guessed
  // from those of its first bytes (the sizing itself counts them).
  function tableRows(bytes) {
    const sample = bytes.subarray(0, SAMPLE_BYTES);
    const { status, view } = tableView(sample, 0);
    if (status !== 0) return { rows: -1, exact: false };
    if (sample.length === bytes.length && view.to_the_end) return { rows: view.rows_read, exact: true };
    const rows = view.rows_read * bytes.length / Math.max(1, view.bytes_read);
    return { rows: Math.round(rows), exact: false };
  }

  // The rows shown of a sized table: enough to check it by eye, few enough that
  // the browser lays them out without holding the page (the download has them all).
  const SHOWN_ROWS = 100;
  // The dimension each run kind seeks.
  const DIMENSIONS = { 1: "width", 2: "height", 3: "diameter" };

  // Shows the sized table (its view, tableView): the user's own columns,
  // then each row's status, limiting condition, the dimension sought, its
  // size, the size to order of one barrel and what set it, the barrels and
  // the message. The figures are those of the table written at the report's
  // places. Returns the number of rows shown (SHOWN_ROWS at most).
  function showTable(view) {
    const table = $("batch-table");
    const head = table.tHead;
    const body = table.tBodies[0];
    head.textContent = "";
    body.textContent = "";
    // The columns the batch reads are its own; the results follow the input's
    // columns, each found by its name where the engine found them.
    const read = new Set(Object.values(view.columns).filter((at) => at !== null));
    const results = view.results;
    const resultAt = (name) => {
      for (let k = results.from; k < results.from + results.count; ++k) if (view.names[k] === name) return k;
      return null;
    };
    const columns = [];
    view.header.forEach((name, k) => { if (k < results.from && !read.has(k)) columns.push({ at: k, name: name }); });
    const size = resultAt("size");
    for (const name of ["status", "limiting", "dimension", "size", "order_size", "order_set_by", "barrels", "message"]) {
      if (name === "dimension") {
        if (size !== null) {
          columns.push({ name: name, value: (row) => (row.fields[size] ? DIMENSIONS[row.mode] : "") || "" });
        }
        continue;
      }
      const at = resultAt(name);
      if (at !== null) columns.push({ at: at, name: view.header[at], result: name });
    }
    const status = resultAt("status");
    const valueOf = (column, row) => (column.value ? column.value(row) : row.fields[column.at] || "");
    const rows = view.rows.slice(0, SHOWN_ROWS);
    // A column of numbers, as the batch reads them with the table's decimal mark (or empty), is set right.
    const mark = (view.decimal_mark || ".").charCodeAt(0);
    const isNumber = (text) => call("culvert_table_number", "number", ["string", "number"], [text, mark]) <= 1;
    const numeric = columns.map((column) => rows.every((r) => isNumber(valueOf(column, r))));
    // Columns of long text (notes, messages) wrap; the others keep a line.
    const long = columns.map((column) => rows.some((r) => valueOf(column, r).length > 30));
    const tr = document.createElement("tr");
    columns.forEach((column, c) => {
      const th = document.createElement("th");
      th.scope = "col";
      th.className = numeric[c] ? "number" : "text";
      th.textContent = column.name;
      tr.appendChild(th);
    });
    head.appendChild(tr);
    for (const record of rows) {
      const row = document.createElement("tr");
      columns.forEach((column, c) => {
        const td = document.createElement("td");
        td.textContent = valueOf(column, record);
        td.className = numeric[c] ? "number" : long[c] ? "text long" : "text";
        if (column.result === "status") td.classList.add("status-" + record.fields[status]);
        row.appendChild(td);
      });
      body.appendChild(row);
    }
    table.hidden = false;
    $("batch-shown").hidden = false;
    return rows.length;
  }

  // ---- sizing a table in workers ------------------------------------------------

  // The workers that size tables (table_worker.js), made from the page's own
  // text as it is opened from disk; made when the page is ready, so that a
  // table is sized at once, and anew after a cancel, which ends them. One a
  // core, so that a large table, shared out among them, is sized on every
  // core; four at most (each holds an engine and a copy of the table).
  const WORKER_COUNT = Math.max(1, Math.min(4, navigator.hardwareConcurrency || 1));
  let tableWorkers = [];
  let readyWorkers = new Set();
  let tableWorkerSource = null;
  // False once a worker failed before it was ready (a browser that will not
  // run one made from a page opened from disk): the page sizes tables itself.
  let workersRun = true;
  // The table being sized ({ name, request, parts }), or null. parts: what
  // each worker (or the page itself) has told of its share.
  let sizing = null;

  function batchState(state) { $("batch").dataset.state = state; }

  function startTableWorkers() {
    if (tableWorkers.length) return tableWorkers;
    if (!workersRun) throw new Error("this browser runs no worker from this page");
    if (!tableWorkerSource) {
      const script = [$("engine-script").textContent, "\n", $("table-worker-script").textContent];
      tableWorkerSource = URL.createObjectURL(new Blob(script, { type: "text/javascript" }));
    }
    for (let slice = 0; slice < WORKER_COUNT; ++slice) {
      const worker = new Worker(tableWorkerSource);
      worker.onmessage = (event) => heardFromWorker(worker, slice, event.data);
      worker.onerror = (event) => {
        event.preventDefault();
        heardFromWorker(worker, slice, { kind: "failed", diagnostics: event.message || "the worker stopped" });
      };
      tableWorkers.push(worker);
    }
    return tableWorkers;
  }

  // What a worker says. One that was ended (a cancel) has no more say,
  // whatever it had sent; one that fails before it is ready (a browser that
  // will not run it) leaves the tables to the page from then on. (A worker
  // says it is ready before it hears of a table; the others may not be yet.)
  function heardFromWorker(worker, slice, heard) {
    if (!tableWorkers.includes(worker)) return;
    if (heard.kind === "ready") {
      readyWorkers.add(worker);
      if (readyWorkers.size === tableWorkers.length) {
        $("batch").dataset.worker = "ready";
        $("batch").dataset.workers = String(tableWorkers.length);
      }
      return;
    }
    if (heard.kind === "failed" && !readyWorkers.has(worker)) {
      workersRun = false;
      endTableWorkers();
      if (sizing) sizeOnThePage(sizing.request);
      return;
    }
    heardFromTableWorker(slice, heard);
  }

  // Starts the workers ahead of the next table, where the browser will start them.
  function prepareTableWorkers() {
    try {
      startTableWorkers();
    } catch (error) {
      // sizeTable sizes on the page itself instead.
    }
  }

  function endTableWorkers() {
    tableWorkers.forEach((worker) => worker.terminate());
    tableWorkers = [];
    readyWorkers = new Set();
    $("batch").dataset.worker = "";
  }

  // 100000 as 100,000, as the command line writes its progress. Not
  // toLocaleString: its first call loads the browser's locale data, which
  // held the page for a tenth of a second as a table began to be sized.
  function grouped(count) { return String(Math.round(count)).replace(/\B(?=(\d{3})+$)/g, ","); }

  // How far the sizing has got: the rows sized of the table's rows where
  // they are known; else, as the command line's progress line, the rows
  // sized and the share of the table read (each sizer reads the rows before
  // its own, which it does not size: its share begins where it first sizes).
  function showProgress() {
    const bar = $("batch-bar");
    const rows = sizing.parts.reduce((sum, part) => sum + part.rows, 0);
    if (sizing.rows.exact && sizing.rows.rows > 0) {
      bar.max = sizing.rows.rows;
      bar.value = rows;
      $("batch-progress-text").textContent = "Sizing " + sizing.name + ": " + grouped(rows) + " of " +
        grouped(sizing.rows.rows) + " rows";
      return;
    }
    const read = sizing.parts.reduce((sum, part) => sum + Math.max(0, part.bytes - part.start), 0);
    if (rows > 0 && sizing.bytes > 0) {
      const share = Math.min(1, read / sizing.bytes);
      bar.max = 1;
      bar.value = share;
      $("batch-progress-text").textContent = "Sizing " + sizing.name + ": " + grouped(rows) + " rows (" +
        Math.floor(100 * share) + "%)";
    } else {
      bar.removeAttribute("value");  // nothing sized yet: the bar only says it is busy
      $("batch-progress-text").textContent = "Sizing " + sizing.name + ": " + grouped(rows) + " rows";
    }
  }

  // What each of `count` sizers has told so far: the rows sized, the bytes
  // read through the last of them, and those read before its first.
  function freshParts(count) {
    return Array.from({ length: count }, () => ({ rows: 0, bytes: 0, start: 0, done: null }));
  }

  function sizeTable(name, bytes) {
    const message = $("batch-message");
    if (sizing) stopSizing();
    $("save-table").hidden = true;
    $("batch-table").hidden = true;
    $("batch-shown").hidden = true;
    if (!hasCall("culvert_batch")) {
      message.className = "note bad";
      message.textContent = "This build of the page cannot size tables.";
      return;
    }
    // The rows, for the bar and for sharing them out; a table the batch will
    // not read goes to one sizer, which says why.
    sizing = { name: name, bytes: bytes.length, rows: tableRows(bytes), parts: freshParts(1) };
    message.className = "note";
    message.textContent = "";
    showProgress();
    $("batch-progress").hidden = false;
    batchState("sizing");
    // The page keeps the table to size it itself should the workers fail to
    // start. Each worker is handed a table of its own (a copy made here takes
    // milliseconds, where the browser's copy of a message held the page for
    // up to a tenth of a second).
    sizing.request = { bytes: bytes, shownRows: SHOWN_ROWS, rows: sizing.rows.rows, catalogues: tableCatalogues(),
      barrels: barrels() || 1 };
    let workers = null;
    try {
      workers = startTableWorkers();
    } catch (error) {
      sizeOnThePage(sizing.request);
      return;
    }
    sizing.parts = freshParts(workers.length);
    // Once every worker is ready the page will not size the table itself:
    // the last worker is handed the page's own.
    const ready = $("batch").dataset.worker === "ready";
    workers.forEach((worker, slice) => {
      const own = ready && slice === workers.length - 1 ? bytes : bytes.slice();
      worker.postMessage(Object.assign({}, sizing.request, { bytes: own, slice: slice, slices: workers.length }),
        [own.buffer]);
    });
  }

  // The user's catalogues for a table, as the batch's --catalogue: { name, bytes } each.
  function tableCatalogues() {
    return ["pipe", "box"].filter((shape) => catalogues[shape])
      .map((shape) => ({ name: catalogues[shape].name, bytes: catalogues[shape].bytes }));
  }

  // Where the browser runs no worker, the page sizes the whole table itself,
  // and waits meanwhile (once it has said so).
  function sizeOnThePage(request) {
    sizing.parts = freshParts(1);
    const whole = Object.assign({ slice: 0, slices: 1 }, request);
    setTimeout(() => sizeTableWith(engine, whole, (heard) => heardFromTableWorker(0, heard)), 30);
  }

  // Ends the sizing under way: the workers go, with the tables they held.
  function stopSizing() {
    endTableWorkers();
    sizing = null;
    $("batch-progress").hidden = true;
  }

  function cancelSizing() {
    if (!sizing) return;
    const name = sizing.name;
    stopSizing();
    const message = $("batch-message");
    message.className = "note";
    message.textContent = "Sizing " + name + " cancelled: nothing was sized. Choose or drop a table to size another.";
    batchState("cancelled");
    prepareTableWorkers();
  }

  // What the sizer of share `slice` tells: the progress is the sum of the
  // shares'; the table is sized once every share is; one that fails ends them all.
  function heardFromTableWorker(slice, heard) {
    if (!sizing) return;
    const part = sizing.parts[slice];
    if (heard.kind === "progress") {
      part.rows = heard.rows;
      part.bytes = heard.bytesRead;
      part.start = heard.start;
      showProgress();
    } else if (heard.kind === "failed") {
      const name = sizing.name;
      stopSizing();
      const diagnostic = heard.diagnostics.trim().replace(/^culvert: /, "").replace(/\/table\/input\.csv/g, name);
      const message = $("batch-message");
      message.className = "note bad";
      message.textContent = "Cannot size " + name + ": " + (diagnostic || "the table could not be read.");
      batchState("failed");
      prepareTableWorkers();
    } else if (heard.kind === "done") {
      part.done = heard;
      if (sizing.parts.some((each) => !each.done)) return;
      const name = sizing.name;
      const shares = sizing.parts.map((each) => each.done);
      sizing = null;
      $("batch-progress").hidden = true;
      showSizedTable(name, {
        status: Math.max(...shares.map((share) => share.status)),
        counts: ["ok", "none", "short", "error", "empty"].reduce((counts, key) => {
          counts[key] = shares.reduce((sum, share) => sum + share.counts[key], 0);
          return counts;
        }, {}),
        sized: shares.map((share) => share.sized),
        shown: shares[0].shown,
      });
      batchState("done");
    }
  }

  // The outcome of a sized table: the counts of its rows by status, its
  // first rows at the report's places, the download with every row (the
  // shares' parts in order, joined only when it is saved: copying tens of
  // megabytes into a Blob would hold the page for a tenth of a second).
  function showSizedTable(name, done) {
    lastTable = done.sized;
    lastTableName = name.replace(/(\.[^.]*)?$/, "-sized$1");
    const shown = showTable(tableView(new Uint8Array(done.shown), SHOWN_ROWS).view);
    const counts = done.counts;
    const rows = counts.ok + counts.none + counts.short + counts.error + counts.empty;
    const message = $("batch-message");
    message.className = "note";
    message.textContent = name + ": " + grouped(rows - counts.empty) + " rows sized: " + grouped(counts.ok) + " ok, " +
      grouped(counts.none) + " with no suitable condition, " +
      (counts.short ? grouped(counts.short) + " existing culverts short of HW, " : "") +
      grouped(counts.error) + " with errors" +
      (counts.empty ? "; " + grouped(counts.empty) + (counts.empty === 1 ? " empty row" : " empty rows") : "") + "." +
      (rows > shown ? " Showing the first " + grouped(shown) + " of " + grouped(rows) + " rows; the download holds them all." : "");
    $("save-table").hidden = false;
  }

  function readChosen(file, then) {
    file.arrayBuffer().then((buffer) => then(file.name, new Uint8Array(buffer)));
  }

  // Whether a file is a table of designs rather than an INPUT.TXT: its
  // header, split as the batch splits it, names the mode and the inlet (a
  // table saved as text with tabs has the name of an INPUT.TXT's kind).
  function looksLikeTable(bytes) {
    return tableView(bytes.subarray(0, SAMPLE_BYTES), 0).view.table === true;
  }

  function takeFile(file) {
    if (/\.(csv|tsv)$/i.test(file.name) || /^text\/(csv|tab-separated-values)$/.test(file.type)) {
      readChosen(file, sizeTable);
      return;
    }
    readChosen(file, (name, bytes) => (looksLikeTable(bytes) ? sizeTable : openInput)(name, bytes));
  }

  // ---- wiring -----------------------------------------------------------------

  // (A choice of entrance is taken on its change, which every way of choosing fires.)
  form.addEventListener("input", (event) => { if (event.target.id !== "f-entrance") update(); });
  form.addEventListener("change", (event) => {
    if (event.target.id !== "f-entrance") return;
    // The entrance chosen for a shape is kept for it while the other shape is sized.
    chosenEntrance[event.target.dataset.shape] = event.target.value;
    update();
  });
  // A size typed to check is checked alone: nothing is sized again.
  $("f-size").addEventListener("input", () => {
    if (!engine || $("check-box").hidden) return;
    showCheck(true);
    sheetCheck();
  });
  form.addEventListener("change", (event) => { if (event.target.type === "radio") update(); });
  form.addEventListener("submit", (event) => event.preventDefault());
  $("save-input").addEventListener("click", () => download("INPUT.TXT", inputText(), "text/plain"));
  $("save-report").addEventListener("click", () => { if (lastReport) download("OUTPUT.TXT", lastReport, "text/plain"); });
  $("save-curve").addEventListener("click", () => { if (lastCurve) download("curve.svg", lastCurve, "image/svg+xml"); });
  $("save-performance").addEventListener("click", () => {
    if (lastPerformance) download("performance.svg", lastPerformance, "image/svg+xml");
  });
  $("open-catalogue").addEventListener("change", (event) => {
    if (event.target.files.length) readChosen(event.target.files[0], chooseCatalogue);
    event.target.value = "";
  });
  $("shipped-catalogue").addEventListener("click", useShippedCatalogue);
  $("save-table").addEventListener("click", () => { if (lastTable) download(lastTableName, lastTable, "text/csv"); });
  $("cancel-table").addEventListener("click", cancelSizing);
  $("open-input").addEventListener("change", (event) => {
    if (event.target.files.length) readChosen(event.target.files[0], openInput);
    event.target.value = "";
  });
  $("open-table").addEventListener("change", (event) => {
    if (event.target.files.length) readChosen(event.target.files[0], sizeTable);
    event.target.value = "";
  });

  let dragDepth = 0;
  document.addEventListener("dragenter", (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes("Files")) return;
    ++dragDepth;
    $("drop-cover").hidden = false;
  });
  document.addEventListener("dragleave", () => { if (--dragDepth <= 0) { dragDepth = 0; $("drop-cover").hidden = true; } });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dragDepth = 0;
    $("drop-cover").hidden = true;
    if (engine && event.dataTransfer && event.dataTransfer.files.length) takeFile(event.dataTransfer.files[0]);
  });

  // Where the result stays at the top of a wide screen, what the browser
  // scrolls into view comes to rest below it (the style sheet's
  // scroll-padding-top).
  const answer = $("answer");
  const noteResultHeight = () => {
    const sticky = getComputedStyle(answer).position === "sticky";
    const height = sticky ? Math.ceil(answer.getBoundingClientRect().height) + 8 : 0;
    document.documentElement.style.setProperty("--result-height", height + "px");
  };
  if ("ResizeObserver" in window) new ResizeObserver(noteResultHeight).observe(answer);
  window.addEventListener("resize", noteResultHeight);
  noteResultHeight();

  fillForm(EXAMPLE);
  showMode();
  createCulvert().then((module) => {
    engine = module;
    engine.FS.mkdir(CATALOGUE_DIR);
    engine.FS.chdir(CATALOGUE_DIR);
    commands = findCommands();
    if (!hasCall("culvert_batch")) $("batch").hidden = true;
    update();
    document.body.dataset.ready = "true";
    // The table workers start their own engines now, so that a table is sized at once.
    if (hasCall("culvert_batch")) prepareTableWorkers();
  }, (error) => {
    $("waiting").textContent = "The engine could not start in this browser: " + error;
  });
})();
