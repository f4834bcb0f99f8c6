# A man page as it is installed: the version in its footer (@VERSION@), compressed with gzip -9n.
# cmake -DIN=page.1 -DOUT=page.1.gz -DVERSION=... -P ManPage.cmake
configure_file(${IN} ${OUT}.txt @ONLY)
execute_process(COMMAND gzip -9n -c ${OUT}.txt OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUT}.txt)
