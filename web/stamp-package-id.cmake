# SPDX-License-Identifier: GPL-3.0-or-later
# Replaces the random package id emscripten writes into ${SCRIPT} by one
# made from a digest of the package ${DATA}, so that a build is reproducible.
file(SHA256 ${DATA} digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
file(READ ${SCRIPT} text)
string(REGEX MATCHALL "\"package_uuid\":\"[0-9a-f-]+\"" found "${text}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: expected one package id, found ${count}")
endif()
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" text "${text}")
file(WRITE ${SCRIPT} "${text}")
