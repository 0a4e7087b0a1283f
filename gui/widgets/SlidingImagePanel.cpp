/*
 * Paints a picture carousel and steps it with two arrows, all driven by one index that selects the
 * picture, the name and the highlighted dot. An arrow click moves the index first and then writes
 * it to the bound parameter; a change made elsewhere comes back through the attachment, which
 * re-reads the index and repaints. setPresetChoices has to run before names and dots appear, and
 * until then the arrows step through the pictures alone.
 */
#include "SlidingImagePanel.h"

#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"

SlidingImagePanel::SlidingImagePanel (const std::vector<juce::Image>& imagesToShow,
                                      juce::AudioProcessorValueTreeState& state)
    : images (imagesToShow)
    , apvts (state)
{
    leftArrowLAF.pointsLeft = true;
    font = Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (11.0f).withKerningFactor (0.07f);

    for (auto* arrow : {&leftArrow, &rightArrow})
    {
        addAndMakeVisible (*arrow);
        arrow->addListener (this);
        // The -1 keeps the repeat interval constant instead of letting it shorten while the arrow
        // is held.
        arrow->setRepeatSpeed (300, 100, -1);
    }
    leftArrow.setLookAndFeel (&leftArrowLAF);
    rightArrow.setLookAndFeel (&rightArrowLAF);
}

SlidingImagePanel::~SlidingImagePanel()
{
    // The attachment's callback captures this panel, so it goes first. The arrows are declared
    // before their styles and therefore outlive them, which is why each must let go of its style
    // here.
    attachment.reset();
    leftArrow.removeListener (this);
    rightArrow.removeListener (this);
    leftArrow.setLookAndFeel (nullptr);
    rightArrow.setLookAndFeel (nullptr);
}

void SlidingImagePanel::setPresetChoices (juce::AudioParameterChoice* parameter)
{
    // Gone first, so that nothing still on its way from the old parameter lands here.
    attachment.reset();
    boundParameter = parameter;
    parameterID = {};
    choiceCount = 0;
    choiceNames.clear();

    // Unbinding leaves currentIndex alone: the last picture stays up while the name and dots
    // disappear.
    if (parameter != nullptr)
    {
        parameterID = parameter->getParameterID();
        // Read directly because the attachment reports later changes only, not the value at
        // binding time.
        currentIndex = parameter->getIndex();
        // The choice texts themselves: asking for every value's text would normalise over
        // the range, which a one-choice parameter does not have.
        for (auto& name : parameter->choices)
            choiceNames.push_back (name);
        choiceCount = (int) choiceNames.size();
        attachment = std::make_unique<juce::ParameterAttachment> (
            *parameter, [this] (float) { followParameter(); }, apvts.undoManager);
    }
    repaint();
}

void SlidingImagePanel::setDarkUI (bool dark)
{
    isDarkUI = dark;
    textColour = juce::Colour (dark ? 0xffc0cbda : 0xffe5ebf4);
    gradientTop = juce::Colour (dark ? 0xff2e343e : 0xffc1cbd8);
    gradientBottom = juce::Colour (dark ? 0x26ffffff : 0xffffffff);
    repaint();
}

void SlidingImagePanel::followParameter()
{
    if (boundParameter == nullptr)
        return;
    currentIndex = boundParameter->getIndex();
    repaint();
}

int SlidingImagePanel::stepCount() const
{
    // Unbound, the arrows still walk the pictures, so the index never leaves them.
    return choiceCount > 0 ? choiceCount : (int) images.size();
}

int SlidingImagePanel::steppedIndex (int current, int count, bool forward)
{
    if (count <= 0)
        return 0;
    // With three choices, forward from 2 wraps to 0 and back from 0 wraps to 2. The limit catches
    // an index left over from a longer list: back from 7 gives 6, which becomes 2.
    const auto next = forward ? (current < count - 1 ? current + 1 : 0) : (current >= 1 ? current - 1 : count - 1);
    return juce::jlimit (0, count - 1, next);
}

void SlidingImagePanel::buttonClicked (juce::Button* button)
{
    if (button != &leftArrow && button != &rightArrow)
        return;

    if (onBeforeChange != nullptr)
        onBeforeChange();

    currentIndex = steppedIndex (currentIndex, stepCount(), button == &rightArrow);
    // Only a real change is written: a one-choice parameter has no width to normalise
    // over, and an unchanged choice is no undo step.
    if (attachment != nullptr && boundParameter->getIndex() != currentIndex)
        attachment->setValueAsCompleteGesture ((float) currentIndex);
    repaint();

    if (onChoiceChanged != nullptr)
        onChoiceChanged (currentIndex);
}

SlidingImagePanel::Layout SlidingImagePanel::layoutFor (int width, int height)
{
    // The left arrow takes its width first, so the two never overlap: at width 40 they get 30 and
    // 10.
    const auto leftWidth = juce::jmin (width, 30);
    const auto rightWidth = juce::jmin (width - leftWidth, 30);
    return {{0, 0, leftWidth, height}, {width - rightWidth, 0, rightWidth, height}};
}

juce::Rectangle<float> SlidingImagePanel::dotBounds (int index, int count, int width, int height)
{
    // Dots are 6 wide with gaps of 6, so a row spans 12 * count - 6. Three dots in a width of 200
    // span 30 and start at x 85, 97 and 109.
    const auto x0 = width / 2 - (12 * count - 6) / 2;
    return {(float) (x0 + 12 * index), (float) (height - 18), 6.0f, 6.0f};
}

void SlidingImagePanel::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight());
    leftArrow.setBounds (layout.leftArrow);
    rightArrow.setBounds (layout.rightArrow);
}

void SlidingImagePanel::enablementChanged()
{
    repaint();
}

void SlidingImagePanel::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 15.0f);
    g.reduceClipRegion (outline);

    g.setGradientFill (
        juce::ColourGradient (gradientTop, (float) (w / 2), 0.0f, gradientBottom, (float) (w / 2), (float) h, false));
    g.fillAll();

    const auto iw = juce::jmax (w - 4, 0);
    const auto ih = juce::jmax (h - 4, 0);

    // A disabled carousel ends here, with a plain fill in place of picture, name and dots.
    if (! isEnabled())
    {
        g.setColour (juce::Colour (disabledFillArgb));
        g.fillRoundedRectangle (2.0f, 3.0f, (float) iw, (float) juce::jmax (ih - 2, 0), 12.0f);
        return;
    }

    // There may be fewer pictures than choices; an index without a valid picture shows just the
    // gradient, and the name is still drawn.
    if (juce::isPositiveAndBelow (currentIndex, (int) images.size()) && images[(size_t) currentIndex].isValid())
        g.drawImage (images[(size_t) currentIndex], juce::Rectangle<float> (2.0f, 2.0f, (float) iw, (float) ih),
                     juce::RectanglePlacement::centred);

    if (juce::isPositiveAndBelow (currentIndex, choiceCount))
    {
        g.setFont (font);
        g.setColour (textColour);
        g.drawFittedText (choiceNames[(size_t) currentIndex].toUpperCase(), nameArea (w), juce::Justification::centred,
                          1);
    }

    for (int i = 0; i < choiceCount; ++i)
    {
        g.setColour (i == currentIndex ? activeDotColour : juce::Colour (inactiveDotArgb));
        g.fillEllipse (dotBounds (i, choiceCount, w, h));
    }
}
