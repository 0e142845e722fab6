# Our own texts in the user's language, by Qt Linguist. Each layer keeps the
# translations of its own texts in translations/<name>_<language>.ts beside
# its sources, compiled into its library under :/i18n, where
# InstallTranslations (framework/translations.h) finds them. The target
# update_translations brings the .ts files up to date with the sources.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
# The core marks the explanation's words without Qt (facts/explanation_words.h).
set(FRACBASE_LUPDATE_OPTIONS -no-obsolete -locations none -tr-function-alias
    QT_TR_NOOP+=FRACBASE_WORD,QT_TR_N_NOOP+=FRACBASE_PLURAL,Q_DECLARE_TR_FUNCTIONS+=FRACBASE_WORDS_CONTEXT)

function(fracbase_add_translations target)
  qt_add_translations(${target} TS_FILES ${ARGN} RESOURCE_PREFIX /i18n LUPDATE_OPTIONS ${FRACBASE_LUPDATE_OPTIONS})
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE ts_files)
  set_property(TARGET ${target} PROPERTY FRACBASE_TS_FILES ${ts_files})
  # Global, so that tests/ui checks every library with texts of its own
  # without a second list of them to keep.
  set_property(GLOBAL APPEND PROPERTY FRACBASE_TRANSLATED_TARGETS ${target})
endfunction()
