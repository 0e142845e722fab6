# The command line's own texts in the user's language, by GNU gettext: the
# catalogue of each language is src/cli/po/<language>.po, compiled by msgfmt
# into <build>/src/share/locale, which is to the built fracbase-cli what
# <prefix>/share/locale is to the installed one. cli_po.cmake refreshes a
# .po from the sources (target update_cli_translations) or checks it (test
# cli_translations_current).
find_program(FRACBASE_MSGFMT msgfmt REQUIRED)
find_program(FRACBASE_XGETTEXT xgettext REQUIRED)
find_program(FRACBASE_MSGMERGE msgmerge REQUIRED)
find_program(FRACBASE_MSGCMP msgcmp REQUIRED)
set(FRACBASE_CLI_DOMAIN fracbase-cli)
set(FRACBASE_CLI_LANGUAGES ru)
set(FRACBASE_CLI_PO_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/cli_po.cmake)
# What the script needs, for cmake -P.
set(FRACBASE_CLI_PO_ARGS
  -DXGETTEXT=${FRACBASE_XGETTEXT} -DMSGMERGE=${FRACBASE_MSGMERGE} -DMSGCMP=${FRACBASE_MSGCMP}
  -DMSGFMT=${FRACBASE_MSGFMT} -DDOMAIN=${FRACBASE_CLI_DOMAIN} -DSOURCES=${PROJECT_SOURCE_DIR}/src/cli
  -DWORDS=${PROJECT_SOURCE_DIR}/src/facts/explanation_words.h)
