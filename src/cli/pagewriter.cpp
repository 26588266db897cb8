// Writes the manual page of vesk01-cli from its hand-written text and the
// table of commands and options, at build time: each "@table" line of the
// text becomes what the table says, so the page names exactly the commands,
// forms and options that the program takes. A form or option the text has no
// place for, or a place the table does not know, stops the build.
//
//   vesk01-cli-page PAGE.in PAGE
//
//   @table synopsis        the forms, one line each
//   @table form SYNOPSIS   the heading of the form's paragraph
//   @table option NAME     the heading of the option's paragraph (long name)
#include "commandtable.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vesk::cli;

constexpr std::string_view Marker = "@table ";

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    return out;
}

// Names and options in bold, what the user puts in their place (the words
// that start with a capital) in italics, brackets, bars and dots plain.
std::string roffSynopsis(std::string_view synopsis)
{
    std::string out;
    std::size_t at = 0;
    while (at < synopsis.size()) {
        const auto isWordChar = [&](std::size_t i) {
            const char c = synopsis[i];
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '{' ||
                c == '}')
                return true;
            // A dot inside a word ("SHEET.pdf"), not a run of them ("DIR...").
            return c == '.' && i + 1 < synopsis.size() &&
                   std::isalnum(static_cast<unsigned char>(synopsis[i + 1]));
        };
        std::size_t end = at;
        while (end < synopsis.size() && isWordChar(end))
            ++end;
        if (end == at) {
            out += escaped(synopsis.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view word = synopsis.substr(at, end - at);
        const bool placeholder = std::isupper(static_cast<unsigned char>(word.front()));
        out += (placeholder ? "\\fI" : "\\fB") + escaped(word) + "\\fR";
        at = end;
    }
    return out;
}

std::vector<Form> allForms()
{
    std::vector<Form> forms;
    for (const CommandForm &entry : formTable)
        forms.push_back(entry.form);
    forms.push_back(helpForm);
    return forms;
}

struct Page
{
    std::ostringstream text;
    std::map<std::string, int> formsPlaced;
    std::map<std::string, int> optionsPlaced;
    std::vector<std::string> problems;
};

void place(Page &page, const std::string &request, int line)
{
    const auto problem = [&](const std::string &what) {
        page.problems.push_back("line " + std::to_string(line) + ": " + what);
    };
    if (request == "synopsis") {
        bool first = true;
        for (const Form &form : allForms()) {
            if (!first)
                page.text << ".br\n";
            first = false;
            page.text << "\\fBvesk01\\-cli\\fR " << roffSynopsis(form.synopsis) << '\n';
        }
    } else if (request.rfind("form ", 0) == 0) {
        const std::string synopsis = request.substr(5);
        if (!page.formsPlaced.count(synopsis))
            return problem("no form \"" + synopsis + "\" in the table");
        ++page.formsPlaced[synopsis];
        page.text << ".TP\n" << roffSynopsis(synopsis) << '\n';
    } else if (request.rfind("option ", 0) == 0) {
        const std::string name = request.substr(7);
        for (const OptionEntry &option : optionTable)
            if (name == option.name) {
                ++page.optionsPlaced[name];
                page.text << ".TP\n" << roffSynopsis(optionLead(option)) << '\n';
                return;
            }
        problem("no option \"" + name + "\" in the table");
    } else {
        problem("unknown \"@table " + request + "\"");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: vesk01-cli-page PAGE.in PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    Page page;
    for (const Form &form : allForms())
        page.formsPlaced[form.synopsis] = 0;
    for (const OptionEntry &option : optionTable)
        page.optionsPlaced[option.name] = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind(Marker, 0) == 0)
            place(page, line.substr(Marker.size()), number);
        else
            page.text << line << '\n';
    }
    for (const auto &[synopsis, count] : page.formsPlaced)
        if (count != 1)
            page.problems.push_back("\"@table form " + synopsis + "\" is there " +
                                    std::to_string(count) + " times; give it once");
    for (const auto &[name, count] : page.optionsPlaced)
        if (count != 1)
            page.problems.push_back("\"@table option " + name + "\" is there " +
                                    std::to_string(count) + " times; give it once");
    if (!page.problems.empty()) {
        for (const std::string &problem : page.problems)
            std::cerr << argv[1] << ": " << problem << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.text.str();
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
