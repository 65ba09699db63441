# Puts the Emscripten module (ENGINE) and the worker's code (WORKER) into one function,
# windschiefEngine(post), written to OUT.
file(READ ${ENGINE} engine)
file(READ ${WORKER} worker)
file(WRITE ${OUT}
    "// windschief: the engine of the web page, built from the project's C++ code.\n"
    "function windschiefEngine(post) {\n${engine}\n${worker}\n}\n")
