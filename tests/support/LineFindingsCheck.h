#pragma once

#include "shell/entry/LineFindings.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace test_support {

// A line's checks found exactly one thing, with this message and title, putting the focus on
// `focus` (a question asked with the question icon); or, for an empty expectation, nothing.
template <class Field>
void expectOneFinding(const shell::LineFindings<Field>& found, const QStringList& messageAndTitle, Field focus,
                      bool question = false) {
    if (messageAndTitle.isEmpty()) {
        EXPECT_TRUE(found.empty()) << found.front().message.toStdString();
        return;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(QStringList({found[0].message, found[0].title}), messageAndTitle);
    EXPECT_EQ(found[0].focus, focus);
    EXPECT_EQ(found[0].question, question);
    EXPECT_EQ(found[0].icon, question ? ui::Icon::Question : ui::Icon::Information);
}

}  // namespace test_support
