# Fails when a library's .ts files are not what lupdate makes of its sources
# now (a text added, changed or dropped without update_translations), or
# when one of our texts is left without its translation. Run with -P and
# LUPDATE, OPTIONS, GENERATOR (Qt's GenerateLUpdateProject.cmake), PROJECT
# (the library's lupdate project, .lupdate/<target>_project.cmake), TS_FILES
# and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copies "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK}/${name})
  list(APPEND copies ${WORK}/${name})
endforeach()

# The library's own project, with lupdate writing to the copies.
file(WRITE ${WORK}/project.cmake "include(\"${PROJECT}\")\nset(lupdate_translations \"${copies}\")\n")
set(IN_FILE ${WORK}/project.cmake)
set(OUT_FILE ${WORK}/project.json)
include(${GENERATOR})
execute_process(COMMAND ${LUPDATE} -project ${OUT_FILE} ${OPTIONS} RESULT_VARIABLE failed COMMAND_ECHO STDOUT)
if(failed)
  message(FATAL_ERROR "lupdate failed")
endif()

set(faults 0)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(READ ${ts} before)
  file(READ ${WORK}/${name} after)
  if(NOT before STREQUAL after)
    execute_process(COMMAND diff -u ${ts} ${WORK}/${name})
    message(SEND_ERROR "${ts} is not up to date with the sources: build the target update_translations")
    set(faults 1)
  endif()
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" unfinished "${after}")
  foreach(entry IN LISTS unfinished)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*$" "\\1" entry "${entry}")
    message(SEND_ERROR "${ts}: no translation of \"${entry}\"")
  endforeach()
endforeach()
