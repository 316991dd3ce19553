// Our media layer: sound playback (OpenAL Soft + libmpg123) and image
// decoding (stb), giving the results the texture and sound code rely on.
#pragma once

void initMedia();
void exitMedia();
