# Builds the Word viewer bundle's script from its sources and the npm packages pinned in
# package-lock.json (installed with npm ci when missing), and gathers the bundle's files.
# In: WEB_DIR (this folder), OUT_DIR (where index.html, word.css and word.js go).
set(esbuild "${WEB_DIR}/node_modules/.bin/esbuild")
if(NOT EXISTS "${esbuild}" OR NOT EXISTS "${WEB_DIR}/node_modules/mammoth/package.json"
   OR NOT EXISTS "${WEB_DIR}/node_modules/dompurify/package.json")
  find_program(npm_program npm REQUIRED)
  execute_process(COMMAND "${npm_program}" ci --prefix "${WEB_DIR}" --no-audit --no-fund
    RESULT_VARIABLE installed)
  if(NOT installed EQUAL 0)
    message(FATAL_ERROR "npm ci failed: the Word viewer needs the packages of web/package-lock.json")
  endif()
endif()
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(
  COMMAND "${esbuild}" "${WEB_DIR}/word/word-page.js" --bundle --minify --format=iife --target=chrome102
    --legal-comments=none --log-level=warning "--outfile=${OUT_DIR}/word.js"
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the Word viewer script failed")
endif()
file(COPY "${WEB_DIR}/word/index.html" "${WEB_DIR}/word/word.css" DESTINATION "${OUT_DIR}")
