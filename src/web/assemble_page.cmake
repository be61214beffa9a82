# Makes the one-file page: index.html with its style, its script, the
# engine's script and the table worker's script put in place of the marker
# lines.
#   cmake -DSOURCE_DIR=... -DENGINE=culvert-engine.js -DPAGE=culvert.html -DVERSION=x.y.z -P assemble_page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${SOURCE_DIR}/index.html" page)
file(READ "${SOURCE_DIR}/page.css" style)
file(READ "${SOURCE_DIR}/page.js" script)
file(READ "${SOURCE_DIR}/table_worker.js" worker)
file(READ "${ENGINE}" engine)

# A script may not hold "</script" (nor a style "</style"): the page would end
# the element there.
foreach(part IN ITEMS style script engine worker)
  string(TOLOWER "${${part}}" lowered)
  string(FIND "${lowered}" "</s" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "assemble_page: the ${part} holds \"</s\", which would end its element")
  endif()
endforeach()

foreach(marker IN ITEMS "/* culvert:style */" "// culvert:engine" "// culvert:script" "// culvert:table-worker"
                       "{{version}}")
  string(FIND "${page}" "${marker}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "assemble_page: index.html lacks the marker ${marker}")
  endif()
endforeach()
string(REPLACE "{{version}}" "${VERSION}" page "${page}")
string(REPLACE "/* culvert:style */" "${style}" page "${page}")
string(REPLACE "// culvert:engine" "${engine}" page "${page}")
string(REPLACE "// culvert:script" "${script}" page "${page}")
string(REPLACE "// culvert:table-worker" "${worker}" page "${page}")
file(WRITE "${PAGE}" "${page}")
