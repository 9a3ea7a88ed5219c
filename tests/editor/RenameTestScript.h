#pragma once
// A script for the rename and removal tests, as the writer writes it (so
// that saving it unchanged keeps every byte), and what removing its first
// agent leaves.
#include <string>

// As the writer writes it, so that saving it unchanged keeps every byte.
// Anna starts on the door, which two moves go to; Anna is on stage in the
// first two scenes, named by the emotion and acting in a par branch.
inline const char* const kScript = R"XALO(<xalo>
  <head>
    <spot id="door" location="40,150"/>
    <spot id="desk" location="200,240"/>
    <agent id="Anna" character="Sage" system="MSAgent" spot="door" agreeableness="50" activity="50"/>
    <agent id="Bert" character="Pip" system="Tovik" x="10" y="20" agreeableness="50" activity="50"/>
  </head>
  <body>
    <seq>
      <scene agents="Anna,Bert">
        <page ref="one.html">
          <speak agent="Anna">
            Hello there.
          </speak>
          <move agent="Anna" spot="door"/>
          <emotion assign="Anna:joy(80),Bert:fear"/>
        </page>
      </scene>
      <scene agents="Anna,Bert">
        <page ref="two.html">
          <act agent="Bert" act="Read"/>
          <par>
            <seq>
              <move agent="Bert" spot="door"/>
            </seq>
            <seq>
              <act agent="Anna" act="Wave"/>
            </seq>
          </par>
        </page>
      </scene>
      <scene agents="Bert">
        <page ref="two.html">
          <pause pause="300"/>
        </page>
      </scene>
    </seq>
  </body>
</xalo>)XALO";

// With Anna gone, every scene shows Bert alone: the two last ones become
// one, and the first page change still begins a scene.
inline const char* const kWithoutAnna = R"XALO(<xalo>
  <head>
    <spot id="door" location="40,150"/>
    <spot id="desk" location="200,240"/>
    <agent id="Bert" character="Pip" system="Tovik" x="10" y="20" agreeableness="50" activity="50"/>
  </head>
  <body>
    <seq>
      <scene agents="Bert">
        <page ref="one.html">
          <speak agent="">
            Hello there.
          </speak>
          <move agent="" spot="door"/>
          <emotion assign=":joy(80),Bert:fear"/>
        </page>
      </scene>
      <scene agents="Bert">
        <page ref="two.html">
          <act agent="Bert" act="Read"/>
          <par>
            <seq>
              <move agent="Bert" spot="door"/>
            </seq>
            <seq>
              <act agent="" act="Wave"/>
            </seq>
          </par>
          <pause pause="300"/>
        </page>
      </scene>
    </seq>
  </body>
</xalo>)XALO";

inline std::string WithCrLf(std::string text)
{
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
