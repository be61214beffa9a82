// The writes of the node program, each written whole whatever the pace of the
// reader (linked with --js-library into the programs run by node).
//
// Under node every write of the program is one fs.writeSync on the real
// descriptor. Standard output or standard error may be a pipe in
// non-blocking mode (node puts a pipe in that mode once a script touches
// process.stdout, and every process that inherited the same descriptor
// shares the mode, so another one may have set it): a write to a full pipe
// then takes only part of the bytes, or fails with EAGAIN. Emscripten's own
// fd_write gives up on EAGAIN, which marks the stdio stream failed ("cannot
// write standard output"), and after a partial write of one piece goes on
// with the next, losing the rest of it. This fd_write replaces it: it goes on from where a
// partial write stopped and, on EAGAIN, waits a moment (blocking the
// program, as a write to a blocking pipe would) and tries again, waiting
// longer each time up to a tenth of a second. Any other failure ends the
// write as before, after the bytes already written are counted.
mergeInto(LibraryManager.library, {
  // Blocks the thread for `milliseconds` (node allows Atomics.wait on its
  // main thread; nothing ever wakes the cell).
  $culvertPause__postset: 'var culvertPauseCell = new Int32Array(new SharedArrayBuffer(4));',
  $culvertPause: function(milliseconds) {
    Atomics.wait(culvertPauseCell, 0, 0, milliseconds);
  },

  fd_write__deps: ['$SYSCALLS', '$FS', '$culvertPause'],
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      var pause = 1;
      for (var i = 0; i < iovcnt; i++) {
        var start = {{{ makeGetValue('iov', 'i*8', 'i32') }}};
        var length = {{{ makeGetValue('iov', 'i*8 + 4', 'i32') }}};
        var done = 0;
        while (done < length) {
          try {
            done += FS.write(stream, HEAP8, start + done, length - done);
            pause = 1;
          } catch (e) {
            if (!(e instanceof FS.ErrnoError)) throw e;
            if (e.errno == {{{ cDefine('EAGAIN') }}}) {
              culvertPause(pause);
              pause = Math.min(2 * pause, 100);
            } else if (e.errno != {{{ cDefine('EINTR') }}}) {
              if (written + done == 0) throw e;
              // What was written is reported; the next write meets the failure.
              {{{ makeSetValue('pnum', 0, 'written + done', 'i32') }}};
              return 0;
            }
          }
        }
        written += length;
      }
      {{{ makeSetValue('pnum', 0, 'written', 'i32') }}};
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
