/*
 * Asks a yes/no question in a modal alert window and hands the answer to a callback. show() stores
 * the callback and a token, and the modal callback reaches answered() only while that token lives.
 * Both answered() and close() drop it, so a question that has ended can't report later.
 */
#include "ConfirmDialog.h"

#include "AlertBox.h"

namespace Gui
{
ConfirmDialog::ConfirmDialog (juce::LookAndFeel& dialogStyle)
    : style (dialogStyle)
{
}

ConfirmDialog::~ConfirmDialog()
{
    close();
}

void ConfirmDialog::show (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer,
                          juce::Component* associatedComponent)
{
    close();

    alert = std::make_unique<AlertBox> (
        title, message, juce::MessageBoxIconType::NoIcon, associatedComponent, style,
        std::initializer_list<AlertBox::ButtonSpec>{{"Yes", yesResult, juce::KeyPress (juce::KeyPress::returnKey)},
                                                    {"No", noResult, juce::KeyPress (juce::KeyPress::escapeKey)}});

    pendingAnswer = std::move (onAnswer);
    // Each question gets its own token: a late callback of an earlier one holds the expired token
    // and can't answer this one.
    openToken = std::make_shared<int> (0);
    std::weak_ptr<int> token = openToken;
    alert->enterModalState (true,
                            juce::ModalCallbackFunction::create (
                                [this, token] (int result)
                                {
                                    if (! token.expired())
                                        answered (result);
                                }),
                            false);
}

void ConfirmDialog::answered (int result)
{
    // All state is cleared before the callback runs, so onAnswer may call show() again or destroy
    // this object.
    auto onAnswer = std::move (pendingAnswer);
    pendingAnswer = nullptr;
    openToken.reset();
    alert.reset();
    if (onAnswer)
        onAnswer (result == yesResult);
}

void ConfirmDialog::close()
{
    openToken.reset();
    pendingAnswer = nullptr;
    if (alert != nullptr)
    {
        alert->exitModalState (noResult);
        alert->setLookAndFeel (nullptr);
        alert.reset();
    }
}

} // namespace Gui
