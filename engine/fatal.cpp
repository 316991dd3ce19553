#include "engine/fatal.h"

#include <GL/glu.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int fatalPauseMilliseconds = 5000;

void exitWithMessage(const std::string& message) {
    std::fputs(message.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (fatalPauseMilliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fatalPauseMilliseconds));
    std::exit(-1);
}

void checkGlError() {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        const GLubyte* text = gluErrorString(error);
        exitWithMessage(text ? reinterpret_cast<const char*>(text) : "unknown OpenGL error");
    }
}
