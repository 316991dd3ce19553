#include "engine/shell.h"

int showState = showReady;
float showTime = 0.0f;
int frameCount = 0;
int windowWidth = 720;
int windowHeight = 576;
float lastMoviesTaskTime = 0.0f;

bool showHud = false;
bool wireframe = false;
bool showNormals = false;
bool showObjectAxes = false;
bool showGrid = false;
bool showWorldAxes = false;
