/*
 * A web view loads pages from a file or a string and reports its progress through callbacks, which
 * append to one list so that their order can be checked. File loads need frames to finish, whereas
 * the HTML string is finished when the call returns. The end covers closing and what the view
 * refuses to do.
 */
#include "engine/web/web_view.h"

#include "engine/core/exception.h"
#include "support/test_world.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

TEST(WebViewObject, LoadsAPageAndTellsHowThatWentButCannotShowIt) {
    TestWorld world;
    const auto view = world.Add<WebViewObject>();
    std::vector<std::string> heard;
    // Just the last part of the address is kept, since the folder before it belongs to the test
    // world.
    view->onPageStarted = [&](std::string url) { heard.push_back("started " + url.substr(url.rfind('/'))); };
    view->onPageFinished = [&](std::string url) { heard.push_back("finished " + url.substr(url.rfind('/'))); };
    view->onPageErrorReceived = [&](std::string) { heard.push_back("error"); };

    const std::string page = "file://" + world.folder.Write("page.html", "<p>Hello</p>");
    view->LoadURL(page);
    EXPECT_TRUE(view->isLoading());
    ASSERT_TRUE(world.RunUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->pageText(), "<p>Hello</p>");
    // A missing page starts and then fails without a "finished", and the previous page's text is
    // dropped.
    view->LoadURL(page + ".gone");
    ASSERT_TRUE(world.RunUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->pageText(), "");
    view->LoadHTML("<p>Here</p>", "http://127.0.0.1/here");
    EXPECT_THAT(heard, ElementsAre("started /page.html", "finished /page.html", "started /page.html.gone", "error",
                                   "started /here", "finished /here"));

    bool mayClose = false;
    view->onShouldClose = [&] { return mayClose; };
    EXPECT_FALSE(view->Close());
    EXPECT_EQ(view->url(), "http://127.0.0.1/here");
    mayClose = true;
    EXPECT_TRUE(view->Close());
    EXPECT_EQ(view->url(), "");

    view->SetVisibility(false);
    EXPECT_FALSE(view->GetVisibility());
    EXPECT_THROW(view->SetVisibility(true), Exception);
    EXPECT_THROW(view->EvaluateJS("1"), Exception);
}

}  // namespace
