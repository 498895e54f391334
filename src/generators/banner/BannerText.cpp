// A banner message's text picture, drawn by the animated-text model.
#include "generators/animtext/AnimText.h"
#include "generators/banner/BannerRun.h"

namespace tessaly::banner {

TextPainter animatedTextPainter()
{
    return [](const QImage& background, const BannerMessage& message) {
        animtext::AnimTextOptions options;
        options.html = message.html;
        options.shadow = message.shadow;
        // The text box spans the whole banner from the message's position.
        options.origin = message.position;
        return animtext::renderTextPicture(background, options);
    };
}

} // namespace tessaly::banner
