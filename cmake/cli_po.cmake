# Brings the command line's .po files up to date with the texts that
# Translated() marks in src/cli (MODE update), or fails when one is not
# (MODE check): a text of the sources missing or untranslated, one no longer
# there, a fuzzy entry or a translation whose placeholders differ. Run with
# -P and XGETTEXT, MSGMERGE, MSGCMP, MSGFMT, DOMAIN, SOURCES (the folder),
# WORDS (the core's marked words, facts/explanation_words.h), PO_FILES and
# WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB sources RELATIVE ${SOURCES} ${SOURCES}/*.cpp ${SOURCES}/*.h)
list(SORT sources)
set(pot ${WORK}/${DOMAIN}.pot)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=Translated --keyword=TranslatedPlural:1,2
          --keyword=FRACBASE_WORD --keyword=FRACBASE_PLURAL:1,2 --no-location
          --package-name=${DOMAIN} --output=${pot} ${sources} ${WORDS}
  WORKING_DIRECTORY ${SOURCES} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()

foreach(po IN LISTS PO_FILES)
  if(MODE STREQUAL "update")
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-location ${po} ${pot} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "msgmerge failed on ${po}")
    endif()
    continue()
  endif()
  # Every text of the sources translated in the .po, and every text of the
  # .po in the sources.
  execute_process(COMMAND ${MSGCMP} ${po} ${pot} RESULT_VARIABLE missing)
  execute_process(COMMAND ${MSGCMP} --use-untranslated ${pot} ${po} RESULT_VARIABLE stale)
  if(missing OR stale)
    message(SEND_ERROR "${po} is not up to date with the sources: build the target update_cli_translations")
  endif()
  execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${po}
                  RESULT_VARIABLE failed ERROR_VARIABLE statistics)
  message(STATUS "${po}: ${statistics}")
  if(failed OR statistics MATCHES "fuzzy|untranslated")
    message(SEND_ERROR "${po}: not every text is translated, or msgfmt --check fails")
  endif()
  file(READ ${po} text)
  if(text MATCHES "\n#~ ")
    message(SEND_ERROR "${po} keeps obsolete entries: build the target update_cli_translations")
  endif()
endforeach()
