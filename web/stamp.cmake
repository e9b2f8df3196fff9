# Writes SITE/sw.js from TEMPLATE with the list of FILES it keeps (names
# apart by commas) and a cache name made of their hash.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(list "")
foreach(file ${FILES})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
    string(APPEND list "  '${file}',\n")
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING ${digest} 0 16 MX_CACHE_VERSION)
set(MX_CACHED_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
