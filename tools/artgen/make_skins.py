#!/usr/bin/env python3
"""Writes the player skin pictures, assets/sprites/skins/Skin_<n>.svg: the hero seen from above
(shoulders and head, as sprites/player/body.svg) in each skin's colours, with its mark on the head.
Run from the repository root; the pictures are committed, so the build never needs this."""
import os

OUT = "assets/sprites/skins"

# name: (shoulders, shoulder edge, head, head edge, mark)
SKINS = [
    ("Default", "#3f6e9e", "#1f3a57", "#6b4a30", "#3b2818", "hair"),
    ("Jason", "#4a4a3a", "#24241a", "#efeadf", "#8a8470", "mask"),
    ("Mummy", "#b9a98a", "#6e614a", "#d8ccb0", "#7a6c50", "bandage"),
    ("Clown", "#e04a4a", "#7a1f1f", "#f5f1e8", "#9a9488", "clown"),
    ("Mummy", "#8f8068", "#4e4536", "#cbbd9c", "#6e614a", "bandage"),
    ("Zombie", "#4d5a3a", "#283020", "#8fae6b", "#4c6236", "scar"),
    ("Frankenstein", "#3a3f4a", "#1c1f26", "#7fa36a", "#44613a", "bolts"),
    ("Pumpkin", "#5a3a6a", "#2e1c38", "#e8862a", "#8a4a12", "pumpkin"),
    ("Pumpkin ||", "#2e2e2e", "#111111", "#c96a1a", "#6e3a0a", "pumpkin"),
    ("Eye", "#6a2a3a", "#34121c", "#f5f1e8", "#a8322f", "eye"),
    ("Vampire", "#1f1f24", "#a8202c", "#e6dcd2", "#8a7e74", "peak"),
    ("Mummy", "#a69474", "#5a4d38", "#e3d8bc", "#8a7a5a", "bandage"),
    ("Grim Reaper", "#1b1b1f", "#000000", "#26262c", "#000000", "hood"),
    ("Ghost", "#dfe6ee", "#8a98a8", "#f5f8fb", "#9aa8b8", "ghost"),
    ("Witch", "#3a2a4a", "#1a1024", "#2a1f33", "#0e0a14", "hat"),
    ("Pennywise", "#c9c2b4", "#6e685c", "#f5f1e8", "#9a9488", "tufts"),
    ("Freddy", "#7a2a24", "#2e4a2a", "#9a6a4a", "#4a3020", "fedora"),
    ("Demon", "#3a1414", "#1a0606", "#c22a2a", "#6a0e0e", "horns"),
    ("Clown", "#3a7ae0", "#1a3a7a", "#f5f1e8", "#9a9488", "clown"),
    ("Nymph", "#3a8a5a", "#1c4a2e", "#e8c8a8", "#8a6a4a", "leaves"),
    ("Michael", "#2a3a5a", "#141c2e", "#f0ede4", "#8a8678", "mask"),
    ("Fear", "#2a1a3a", "#120a1c", "#3a2a4a", "#1a1024", "glow"),
    ("Doll", "#d88aa8", "#8a3a5a", "#f6e6da", "#b09484", "curls"),
]

MARKS = {
    "hair": '<path d="M24 30 Q32 23 40 30" fill="none" stroke="#8a6444" stroke-width="3" stroke-linecap="round"/>',
    "mask": '<circle cx="27" cy="30" r="1.6" fill="#5a5648"/><circle cx="37" cy="30" r="1.6" fill="#5a5648"/>'
            '<circle cx="32" cy="36" r="1.3" fill="#5a5648"/><path d="M28 26 L30 28 M36 26 L34 28" stroke="#c22a2a" stroke-width="1.6"/>',
    "bandage": '<path d="M21 28 L43 31 M21 34 L43 37 M22 40 L40 41 M23 24 L40 26" stroke="#f3ead2" stroke-width="2.6" stroke-linecap="round"/>',
    "clown": '<circle cx="32" cy="36" r="3.2" fill="#e03a3a"/><circle cx="22" cy="27" r="4" fill="#3ab0e0"/>'
             '<circle cx="42" cy="27" r="4" fill="#3ab0e0"/><path d="M27 29 L29 31 M37 29 L35 31" stroke="#2a2a2a" stroke-width="1.6"/>',
    "scar": '<path d="M26 27 L36 38" stroke="#6a2a24" stroke-width="2.2"/><path d="M28 30 L31 28 M31 34 L34 32" stroke="#6a2a24" stroke-width="1.4"/>',
    "bolts": '<rect x="22" y="22" width="20" height="6" rx="2" fill="#1c1f26"/><rect x="17" y="32" width="5" height="4" fill="#9aa0aa"/>'
             '<rect x="42" y="32" width="5" height="4" fill="#9aa0aa"/>',
    "pumpkin": '<path d="M26 23 Q24 33 26 43 M32 21 L32 45 M38 23 Q40 33 38 43" fill="none" stroke="#8a4a12" stroke-width="1.8"/>'
               '<rect x="30.5" y="18" width="3" height="6" rx="1" fill="#4a6a2a"/>',
    "eye": '<circle cx="32" cy="33" r="6" fill="#3a8ad0"/><circle cx="32" cy="33" r="2.8" fill="#111"/>'
           '<path d="M22 28 L26 30 M42 28 L38 30 M24 39 L27 37" stroke="#c23a3a" stroke-width="1.2"/>',
    "peak": '<path d="M20 30 Q22 21 32 21 Q42 21 44 30 L32 27 Z" fill="#141418"/>',
    "hood": '<path d="M19 36 Q18 19 32 18 Q46 19 45 36 Q40 30 32 30 Q24 30 19 36 Z" fill="#0c0c10"/>'
            '<circle cx="28" cy="34" r="1.5" fill="#d8d8e0"/><circle cx="36" cy="34" r="1.5" fill="#d8d8e0"/>',
    "ghost": '<ellipse cx="28" cy="31" rx="2" ry="3" fill="#2a2a34"/><ellipse cx="36" cy="31" rx="2" ry="3" fill="#2a2a34"/>'
             '<ellipse cx="32" cy="38" rx="2.5" ry="2" fill="#2a2a34"/>',
    "hat": '<circle cx="32" cy="33" r="17" fill="none" stroke="#1a1024" stroke-width="4"/>'
           '<path d="M32 22 L38 36 L26 36 Z" fill="#4a2a6a"/><rect x="26" y="34" width="12" height="3" fill="#8a6a2a"/>',
    "tufts": '<circle cx="20" cy="30" r="5" fill="#e8662a"/><circle cx="44" cy="30" r="5" fill="#e8662a"/>'
             '<circle cx="32" cy="38" r="2.6" fill="#c22a2a"/><path d="M27 27 L29 32 M37 27 L35 32" stroke="#c22a2a" stroke-width="1.6"/>',
    "fedora": '<ellipse cx="32" cy="32" rx="17" ry="15" fill="none" stroke="#4a3a2a" stroke-width="4"/>'
              '<ellipse cx="32" cy="31" rx="9" ry="8" fill="#5a4630"/>',
    "horns": '<path d="M23 26 L17 15 L27 23 Z M41 26 L47 15 L37 23 Z" fill="#efe6d2" stroke="#6a5a3a" stroke-width="1.2"/>'
             '<circle cx="28" cy="33" r="1.6" fill="#f5d23a"/><circle cx="36" cy="33" r="1.6" fill="#f5d23a"/>',
    "leaves": '<path d="M22 26 Q26 20 30 25 Q26 28 22 26 Z M34 24 Q39 18 43 24 Q38 27 34 24 Z M27 21 Q32 15 36 21 Q31 23 27 21 Z" fill="#4ab06a"/>',
    "glow": '<circle cx="27" cy="32" r="2.4" fill="#b23aff"/><circle cx="37" cy="32" r="2.4" fill="#b23aff"/>'
            '<circle cx="27" cy="32" r="4.5" fill="#b23aff" opacity="0.3"/><circle cx="37" cy="32" r="4.5" fill="#b23aff" opacity="0.3"/>',
    "curls": '<circle cx="22" cy="27" r="4" fill="#f0c85a"/><circle cx="27" cy="22" r="4" fill="#f0c85a"/>'
             '<circle cx="37" cy="22" r="4" fill="#f0c85a"/><circle cx="42" cy="27" r="4" fill="#f0c85a"/>'
             '<circle cx="28" cy="35" r="1.8" fill="#e88aa0"/><circle cx="36" cy="35" r="1.8" fill="#e88aa0"/>',
}


def svg(shoulders, edge, head, head_edge, mark):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f'  <ellipse cx="32" cy="34" rx="25" ry="15" fill="{shoulders}" stroke="{edge}" stroke-width="3"/>\n'
            f'  <circle cx="32" cy="33" r="12" fill="{head}" stroke="{head_edge}" stroke-width="2.5"/>\n'
            f'  {MARKS[mark]}\n'
            '</svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, (_, shoulders, edge, head, head_edge, mark) in enumerate(SKINS):
        with open(os.path.join(OUT, f"Skin_{n}.svg"), "w") as f:
            f.write(svg(shoulders, edge, head, head_edge, mark))


if __name__ == "__main__":
    main()
