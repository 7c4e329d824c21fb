// The least a program can do to show the game's first picture: the offscreen video driver, an OpenGL ES 2
// context with the game's buffer sizes, the splash picture decoded, uploaded and drawn on one quad, one
// swap. Then it writes one byte to the descriptor named by its first argument, as the game does with
// --ready-fd, and exits.
//
// usage: bare_first_frame PICTURE READY_FD

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Maps the corners to texture coordinates with y flipped: the top edge, y = 1, gets v = 0, where
// the upload puts the image's first row. Without the flip the picture would appear upside down.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
varying vec2 uv;
void main() {
    uv = vec2(position.x * 0.5 + 0.5, 0.5 - position.y * 0.5);
    gl_Position = vec4(position, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D picture;
void main() { gl_FragColor = texture2D(picture, uv); })";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint program() {
    GLuint id = glCreateProgram();
    glAttachShader(id, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(id, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // A location takes effect only if bound before linking, and drawQuad feeds the corners to
    // location 0. The sampler is never set, so it keeps its initial value, texture unit 0, where
    // uploadPicture binds the texture.
    glBindAttribLocation(id, 0, "position");
    glLinkProgram(id);
    return id;
}

// Needs a current GL context and leaves the texture bound for drawQuad. Returns false when the
// picture cannot be loaded or converted.
bool uploadPicture(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return false;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // upload names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // The default minifying filter needs mipmaps, and none are made here. OpenGL ES 2 also
    // requires edge clamping for sides that are not powers of two, such as 450.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return true;
}

void drawQuad() {
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(program());
    // No buffer is bound, so GL reads the corners straight from this array when drawing.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // These attributes must be set before the window is created, since they choose its pixel
    // format and context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    glViewport(0, 0, 450, 800);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!uploadPicture(argv[1])) return 1;
    drawQuad();
    SDL_GL_SwapWindow(window);
    const char ready = '\n';
    const int fd = std::atoi(argv[2]);
    // Written only after the swap, so the reader's timing covers the presented frame but not the
    // teardown below.
    if (write(fd, &ready, 1) != 1) return 1;
    close(fd);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
