# Makes the web folder afresh from its files, each with a copy compressed by
# gzip beside it (FILE.gz), for a server that sends the compressed copy.
#   cmake -DFOLDER=DIR -DFILES="FILE;..." -DGZIP=PROGRAM -P make-folder.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${FILES} DESTINATION ${FOLDER})
foreach(file IN LISTS FILES)
  get_filename_component(name ${file} NAME)
  # -n: no name or time stamp inside, so that the same file compresses the same.
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${FOLDER}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
