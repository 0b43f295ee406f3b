package com.grimhold.game;

import org.libsdl.app.SDLActivity;

/** SDL's activity with the game's libraries: SDL and its companions first, then libmain.so. */
public class GrimholdActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
